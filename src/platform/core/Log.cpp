#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/core/World.h"

namespace vel {
namespace {

constexpr size_t kMaxLines = 100000;

void Append(std::vector<LogEntry>& entries, LogEntry entry) {
    // Keep the memory bounded on long runs: the oldest half goes once the log is large.
    if (entries.size() >= kMaxLines) entries.erase(entries.begin(), entries.begin() + kMaxLines / 2);
    entries.push_back(std::move(entry));
}

// Lines written while no engine is current on the thread (before the first engine, by worker threads,
// by tools that run none), and the lines of engines that have gone.
struct ProcessLog {
    std::mutex mutex;
    std::vector<LogEntry> entries;
};
ProcessLog& Process() {
    static ProcessLog log;
    return log;
}

// The lines written while this engine was current; they join the process's when it goes, so what a
// run logged can still be read after it.
struct EngineLog : WorldPart {
    std::vector<LogEntry> entries;
    ~EngineLog() override {
        ProcessLog& p = Process();
        std::lock_guard lock(p.mutex);
        for (auto& e : entries) Append(p.entries, std::move(e));
    }
};

std::atomic<bool> echo{true};

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    if (World* w = World::CurrentOrNull()) {
        Append(w->Part<EngineLog>().entries, {level, std::string(text)});
    } else {
        ProcessLog& p = Process();
        std::lock_guard lock(p.mutex);
        Append(p.entries, {level, std::string(text)});
    }
    if (echo.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> Log::Entries() {
    std::vector<LogEntry> all;
    {
        ProcessLog& p = Process();
        std::lock_guard lock(p.mutex);
        all = p.entries;
    }
    if (World* w = World::CurrentOrNull()) {
        const auto& own = w->Part<EngineLog>().entries;
        all.insert(all.end(), own.begin(), own.end());
    }
    return all;
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    auto any = [&](const std::vector<LogEntry>& entries) {
        for (const auto& e : entries)
            if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
        return false;
    };
    {
        ProcessLog& p = Process();
        std::lock_guard lock(p.mutex);
        if (any(p.entries)) return true;
    }
    World* w = World::CurrentOrNull();
    return w && any(w->Part<EngineLog>().entries);
}

void Log::Clear() {
    {
        ProcessLog& p = Process();
        std::lock_guard lock(p.mutex);
        p.entries.clear();
    }
    if (World* w = World::CurrentOrNull()) w->Part<EngineLog>().entries.clear();
}
void Log::SetEcho(bool on) {
    echo.store(on, std::memory_order_relaxed);
}

}  // namespace vel
