#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vel {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Every line is kept (tests read them back) and echoed to stderr unless muted. A
// line goes to the log of the engine current on the thread; lines written with none current (before
// the first engine, on worker threads) and those of engines that have gone are the process's. Reading
// sees the process's lines, then the current engine's; Clear empties both.
class Log {
  public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    static std::vector<LogEntry> Entries();
    static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Error);
    static void Clear();
    static void SetEcho(bool echo);

  private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace vel
