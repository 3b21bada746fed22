/*
 * Sends each log line to stderr, if enabled and severe enough, and then to the installed sinks in
 * the order they were added. Switches and sink list live in one shared state that all the static
 * Log methods use. Sinks are held as plain pointers, so a sink must be removed before it dies.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/event.h"

namespace engine {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool stderrEnabled = true;
  LogType stderrMinimum = LogType::Info;
};

LogState& State() {
  // Built on first use, so logging also works during the start-up of other static objects.
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Info";
}

void Log::Write(LogType type, std::string_view text) {
  LogState& s = State();
  // Relies on LogType being declared from least to most severe.
  if (s.stderrEnabled && type >= s.stderrMinimum) {
    // A string_view need not end in a null byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(text.size()), text.data());
  }
  if (s.sinks.empty()) return;
  const LogEntry entry{type, std::string(text)};
  // A sink may remove itself while writing; walk a stable index range.
  for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i]->Write(entry);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) { std::erase(State().sinks, sink); }

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

void Log::SetStderrMinimum(LogType type) { State().stderrMinimum = type; }

bool CapturingLogSink::Contains(std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.text == text; });
}

bool CapturingLogSink::ContainsSubstring(std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

size_t CapturingLogSink::Count(LogType type) const {
  return static_cast<size_t>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.type == type; }));
}

namespace detail {
void LogListenerException(const char* what) { Log::Exception(fmt::format("Event listener threw: {}", what)); }
}  // namespace detail

std::string ShortName(std::string_view name) {
  constexpr size_t kMax = 40;
  if (name.size() <= kMax) return std::string(name);
  // name[cut] is the first byte dropped. If a three-byte character fills bytes 39 to 41, byte 40
  // is a continuation byte, so the cut moves back to 39 and drops the character whole.
  size_t cut = kMax;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut)) + "…";
}

}  // namespace engine
