/*
 * Queues the outcome of each share and gives it to its callback in a later PlatformEvents pass.
 * NativeShare gathers a request through chained setters, and Share moves it into the current
 * engine's sheet. The recording sheet keeps the request and queues Shared at once. Without a
 * sheet, nothing is queued: the callback runs inside Share itself.
 */
#include "platform/device/ShareSheet.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace vel {

const char* ShareResultName(ShareResult r) {
    switch (r) {
        case ShareResult::Shared:
            return "Shared";
        case ShareResult::NotShared:
            return "NotShared";
        // Unknown leaves the switch for the last return, which also answers for a value outside
        // the enumerators.
        case ShareResult::Unknown:
            break;
    }
    return "Unknown";
}

ShareSheet* ShareSheet::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindService<ShareSheet>() : nullptr;
}

void ShareSheet::Answer(ShareCallback callback, ShareResult result, std::string target) {
    pending_.push_back({std::move(callback), result, std::move(target)});
}

void ShareSheet::PlatformEvents() {
    // An empty deque still allocates: a frame with no answers does nothing.
    if (pending_.empty()) return;
    // Callbacks may open the sheet again; those answers wait for the next frame.
    std::deque<Pending> due;
    // After the swap an Answer made inside a callback grows pending_, not the deque being walked,
    // so the loop's iterators stay valid.
    due.swap(pending_);
    for (auto& p : due) {
        // Calling an empty std::function throws, so a share opened without a callback is passed
        // over here.
        if (p.callback) p.callback(p.result, p.target);
    }
}

void RecordingShareSheet::Open(ShareRequest request, ShareCallback callback) {
    requests_.Push(std::move(request));
    Answer(std::move(callback), ShareResult::Shared, "recording");
}

std::string RecordingShareSheet::Json() const {
    nlohmann::json shares = nlohmann::json::array();
    for (const auto& r : requests_) {
        nlohmann::json files = nlohmann::json::array();
        for (const auto& f : r.files) {
            // With an error_code a path that cannot be examined counts as not existing instead of
            // throwing. The disk is asked when the JSON is built, not when the file was shared.
            std::error_code ec;
            files.push_back({{"path", f.path},
                             {"name", std::filesystem::path(f.path).filename().string()},
                             {"contentType", f.contentType},
                             {"exists", std::filesystem::is_regular_file(f.path, ec)}});
        }
        shares.push_back({{"files", files}, {"subject", r.subject}, {"text", r.text}, {"url", r.url}});
    }
    return nlohmann::json{{"shares", shares}, {"dropped", requests_.Dropped()}}.dump();
}

NativeShare& NativeShare::AddFile(std::string path, std::string contentType) {
    request_.files.push_back({std::move(path), std::move(contentType)});
    return *this;
}
NativeShare& NativeShare::SetSubject(std::string subject) {
    request_.subject = std::move(subject);
    return *this;
}
NativeShare& NativeShare::SetText(std::string text) {
    request_.text = std::move(text);
    return *this;
}
NativeShare& NativeShare::SetUrl(std::string url) {
    request_.url = std::move(url);
    return *this;
}
NativeShare& NativeShare::SetCallback(ShareCallback callback) {
    callback_ = std::move(callback);
    return *this;
}

void NativeShare::Share() {
    ShareSheet* sheet = ShareSheet::Current();
    if (!sheet) {
        Log::Error("share: this run has no share sheet");
        if (callback_) callback_(ShareResult::NotShared, "");
        return;
    }
    // Both members are moved out, so another share needs its fields set again.
    sheet->Open(std::move(request_), std::move(callback_));
}

}  // namespace vel
