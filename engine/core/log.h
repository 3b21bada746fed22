#pragma once
// The engine's log channels. Lines go to every installed sink (stderr by default).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

const char* ToString(LogType type);

struct LogEntry {
  LogType type = LogType::Info;
  std::string text;
};

// A name or word from outside input for a message: at most 40 bytes (whole code points), then
// "…", so a huge value is never echoed whole.
std::string ShortName(std::string_view name);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log {
 public:
  static void Write(LogType type, std::string_view text);
  static void Info(std::string_view text) { Write(LogType::Info, text); }
  static void Warning(std::string_view text) { Write(LogType::Warning, text); }
  static void Error(std::string_view text) { Write(LogType::Error, text); }
  static void Exception(std::string_view text) { Write(LogType::Exception, text); }

  template <class A0, class... A>
  static void Info(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
    Write(LogType::Info, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
  }
  template <class A0, class... A>
  static void Warning(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
    Write(LogType::Warning, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
  }
  template <class A0, class... A>
  static void Error(fmt::format_string<A0, A...> f, A0&& a0, A&&... a) {
    Write(LogType::Error, fmt::format(f, std::forward<A0>(a0), std::forward<A>(a)...));
  }

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // Turns the stderr sink on or off (tests that capture lines keep stderr quiet).
  static void SetStderrEnabled(bool enabled);
  // Lines below this type are not written to stderr (sinks still get them).
  static void SetStderrMinimum(LogType type);
};

// Keeps every line written while it is installed.
class CapturingLogSink : public LogSink {
 public:
  CapturingLogSink() { Log::AddSink(this); }
  ~CapturingLogSink() override { Log::RemoveSink(this); }
  void Write(const LogEntry& entry) override { entries.push_back(entry); }

  bool Contains(std::string_view text) const;           // a line equal to text
  bool ContainsSubstring(std::string_view text) const;  // a line holding text
  size_t Count(LogType type) const;
  void Clear() { entries.clear(); }

  std::vector<LogEntry> entries;
};

}  // namespace engine
