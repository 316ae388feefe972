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

// The engine's log. Every line is kept (tests read them back) and echoed to stderr unless muted.
class Log {
  public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    static const std::vector<LogEntry>& Entries();
    static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Error);
    static void Clear();
    static void SetEcho(bool echo);

  private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace vel
