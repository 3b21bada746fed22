/*
 * Writes run events and log entries as JSON lines and keeps a running hash over the event lines.
 * The named methods pack their arguments and go through Write(type, fields), which adds the common
 * fields, updates the hash and checks the stream. After a successful Open() the object is also a
 * log sink, until it is destroyed or a write fails. A failed write is permanent: later events are
 * dropped.
 */
#include "app/player/trace_writer.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"

namespace app {

TraceWriter::~TraceWriter() {
  if (!_file.is_open()) return;
  // After a failure CheckWritten() has already removed the sink.
  if (!failed()) engine::Log::RemoveSink(this);
  _file.flush();
}

bool TraceWriter::Open(const std::string& path) {
  _file.open(path, std::ios::binary | std::ios::trunc);
  if (!_file) {
    engine::Log::Error("TraceWriter::Open(): cannot write {}", path);
    // _error stays empty here, so failed() does not report a failed open.
    return false;
  }
  _path = path;
  engine::Log::AddSink(this);
  return true;
}

bool TraceWriter::Flush() {
  if (_file.is_open() && !failed()) {
    // Lines sit in the stream's buffer, so a full disk may first show up here.
    _file.flush();
    CheckWritten();
  }
  return !failed();
}

void TraceWriter::CheckWritten() {
  if (_file.good() || failed()) return;
  // Taken before the calls below can change errno; 0 means that no system reason is known.
  const int code = errno;
  _error =
      fmt::format("cannot write the trace {}: {}", _path, code != 0 ? std::strerror(code) : "write failed");
  // Said once, to the other sinks: this one cannot take it.
  engine::Log::RemoveSink(this);
  engine::Log::Error("TraceWriter: {}", _error);
}

void TraceWriter::State(std::string_view from, std::string_view to) {
  Write("state", {{"from", from}, {"to", to}});
}
void TraceWriter::Light(std::string_view color) { Write("light", {{"color", color}}); }
void TraceWriter::Warning(bool shown) { Write("warning", {{"shown", shown}}); }
void TraceWriter::Caption(std::string_view text) { Write("caption", {{"text", text}}); }
void TraceWriter::Countdown(std::string_view text) { Write("countdown", {{"text", text}}); }
void TraceWriter::TimeScale(float value) { Write("timescale", {{"value", value}}); }
void TraceWriter::Runner(std::string_view event, int id, bool player) {
  Write("runner", {{"event", event}, {"id", id}, {"player", player}});
}
void TraceWriter::Pref(std::string_view key, const nlohmann::json& value) {
  Write("pref", {{"key", key}, {"value", value}});
}
void TraceWriter::Panel(std::string_view name, bool shown) {
  Write("panel", {{"name", name}, {"shown", shown}});
}
void TraceWriter::Level(std::string_view id, std::string_view name) {
  Write("level", {{"id", id}, {"name", name}});
}

void TraceWriter::Run(const nlohmann::json& fields) { Write("run", fields); }

void TraceWriter::Summary(nlohmann::json fields) {
  // Replaces fields of the same names. The summary line itself is not hashed, so both values still
  // hold once it is written.
  fields["events"] = _hashed;
  fields["hash"] = HashText(_hash);
  Write("summary", fields);
}

std::string TraceWriter::HashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

bool TraceWriter::IsHashed(std::string_view type) {
  return type != "run" && type != "log" && type != "summary";
}

uint64_t TraceWriter::HashLine(uint64_t hash, std::string_view line) {
  constexpr uint64_t kPrime = 0x100000001b3ull;
  // The cast keeps bytes above 127 from being sign-extended; the product wraps modulo 2^64, as
  // FNV-1a expects.
  for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  return (hash ^ static_cast<unsigned char>('\n')) * kPrime;
}

void TraceWriter::Write(std::string_view type) { Write(type, nlohmann::json::object()); }

void TraceWriter::Write(std::string_view type, const nlohmann::json& fields) {
  // Events before Open(), after a failure, or raised while a line is being built are dropped
  // without a message.
  if (!_file.is_open() || _writing || failed()) return;
  _writing = true;
  nlohmann::json line = {{"frame", engine::Time::FrameCount()},
                         {"time", engine::Time::GameTime()},
                         {"real", engine::Time::UnscaledTime()},
                         {"type", type}};
  // Copied after the common fields, so an extra field named "time" would replace the common one.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 in a log line must not abort the run; it is written replaced.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The text includes the frame and times, so the same event one frame later changes the hash.
  if (IsHashed(type)) {
    _hash = HashLine(_hash, text);
    ++_hashed;
  }
  _file << text << '\n';
  _writing = false;
  CheckWritten();
}

void TraceWriter::Write(const engine::LogEntry& entry) {
  Write("log", {{"level", engine::ToString(entry.type)}, {"text", entry.text}});
}

}  // namespace app
