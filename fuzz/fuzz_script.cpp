// libFuzzer target: the headless runner's script parser.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<vel::ScriptCommand> commands;
    std::string error;
    if (!vel::ParseScript(text, commands, error)) {
        // Errors name the line and never echo more than a short piece of it.
        if (error.rfind("script:", 0) != 0 || error.size() > 1000) __builtin_trap();
        return 0;
    }
    for (const auto& c : commands) {
        if (!c.def || c.line <= 0) __builtin_trap();
        if (c.Is("frames") && (c.number < 0 || c.number > vel::kMaxScriptFrames)) __builtin_trap();
        if (c.Is("wait")) {
            long long frames = 0;
            std::string why;
            if (vel::FramesFor(c.number, 1e-300, frames, why) && frames > vel::kMaxScriptFrames)
                __builtin_trap();
        }
    }
    return 0;
}
