#pragma once
// Keeps the last lines the marketing SDK wrote to the engine's log ("[Orvane-LEVEL] ..."), while
// it exists, for the debug panel's SDK page. Other lines are ignored.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/log.h"

namespace app {

class SdkLogHistory : public engine::LogSink {
 public:
  static constexpr size_t kCapacity = 50;

  SdkLogHistory();
  ~SdkLogHistory() override;
  SdkLogHistory(const SdkLogHistory&) = delete;
  SdkLogHistory& operator=(const SdkLogHistory&) = delete;

  void Write(const engine::LogEntry& entry) override;
  // Oldest first; at most kCapacity lines.
  const std::deque<std::string>& lines() const { return _lines; }

 private:
  std::deque<std::string> _lines;
};

}  // namespace app
