#pragma once
// The run's trace: JSON lines, one object per event, each with "frame", "time" (game seconds),
// "real" (unscaled seconds) and "type". The schema is documented in the README; tools and
// tests read it, so fields are only ever added.
// Every line but the first ("run": how to re-run it), the log lines (their texts can name
// folders of this machine) and the last ("summary") feeds a 64-bit hash of the run's event
// sequence, which the summary carries: two runs with the same hash did the same things at the
// same frames and times.
#include <cstdint>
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
  // The first line: what the run was started with (see RunRecord). Not hashed.
  void Run(const nlohmann::json& fields);
  // The last line: the hash and count of the hashed events, with the given fields.
  void Summary(nlohmann::json fields);

  // FNV-1a over the hashed lines as written (each with its newline), so far.
  uint64_t hash() const { return _hash; }
  int64_t hashedEvents() const { return _hashed; }
  // The hash as the summary writes it: 16 lowercase hex digits.
  static std::string HashText(uint64_t hash);
  // Whether a line of this type feeds the hash.
  static bool IsHashed(std::string_view type);
  // Adds one written line (without its newline) to a hash.
  static uint64_t HashLine(uint64_t hash, std::string_view line);
  static constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;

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
  uint64_t _hash = kHashSeed;
  int64_t _hashed = 0;
};

}  // namespace app
