/*
 * Appends each line to one process-wide list and, while echo is on, prints it to stderr. The list
 * and the echo flag are function-local statics, so they are ready even for code that logs from a
 * static initialiser.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace vel {
namespace {
std::vector<LogEntry>& Store() {
    static std::vector<LogEntry> entries;
    return entries;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Keep the memory bounded on long runs: the oldest half goes once the log is large.
    auto& entries = Store();
    // At 100000 entries the list drops to 50000 before the append. References into Entries() do
    // not survive this.
    if (entries.size() >= 100000) entries.erase(entries.begin(), entries.begin() + 50000);
    entries.push_back({level, std::string(text)});
    if (Echo()) {
        // The length is passed explicitly because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogEntry>& Log::Entries() {
    return Store();
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const auto& e : Store()) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    Store().clear();
}
void Log::SetEcho(bool echo) {
    Echo() = echo;
}

}  // namespace vel
