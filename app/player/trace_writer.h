#pragma once
// The run's trace: JSON lines, one object per event, each with "frame", "time" (game seconds),
// "real" (unscaled seconds) and "type". The schema is documented in the README; tools and
// tests read it, so fields are only ever added.
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace app {

class TraceWriter : public engine::LogSink {
 public:
  TraceWriter() = default;
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Opens (truncates) the file and starts taking log lines; false (logged) when it cannot.
  bool Open(const std::string& path);
  bool isOpen() const { return _file.is_open(); }
  // Writes buffered lines to disk (once per frame, and at the end). False once any write has
  // failed (a full disk, /dev/full): the trace is then incomplete and error() says why.
  bool Flush();
  bool failed() const { return !_error.empty(); }
  const std::string& error() const { return _error; }

  void State(std::string_view from, std::string_view to);
  void Light(std::string_view color);
  void Warning(bool shown);
  void Caption(std::string_view text);
  void Countdown(std::string_view text);
  void TimeScale(float value);
  void Runner(std::string_view event, int id, bool player);
  void Pref(std::string_view key, const nlohmann::json& value);
  void Panel(std::string_view name, bool shown);
  void Level(std::string_view id, std::string_view name);

  // An event of the given type with extra fields (an object); the common ones are added here.
  void Write(std::string_view type);
  void Write(std::string_view type, const nlohmann::json& fields);
  void Write(const engine::LogEntry& entry) override;

 private:
  void CheckWritten();

  std::ofstream _file;
  std::string _path;
  std::string _error;     // why writing failed; empty while it works
  bool _writing = false;  // a log line raised while writing an event is not traced again
};

}  // namespace app
