/*
 * Finds the current engine's clipboard service, giving null without an engine, and writes the
 * recorded text as JSON.
 */
#include "platform/device/Clipboard.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace vel {

Clipboard* Clipboard::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<Clipboard>() : nullptr;
}

std::string RecordingClipboard::Json() const {
    return nlohmann::json{{"clipboard", text_}}.dump();
}

}  // namespace vel
