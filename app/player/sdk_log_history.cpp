/*
 * Filters the engine's log down to the SDK's lines and keeps the newest in a bounded queue.
 */
#include "app/player/sdk_log_history.h"

#include "marketing_sdk/core/sdk_log.h"

namespace app {

namespace {
bool IsSdkLine(const std::string& text) {
  const std::string_view maker = Orvane::MarketingSDK::Core::SDKLog::MakerWord;
  // The size test comes first, so the dash index exists: a six-letter word puts '-' at index 7.
  return text.size() > maker.size() + 1 && text[0] == '[' && text.compare(1, maker.size(), maker) == 0 &&
         text[maker.size() + 1] == '-';
}
}  // namespace

SdkLogHistory::SdkLogHistory() { engine::Log::AddSink(this); }

SdkLogHistory::~SdkLogHistory() { engine::Log::RemoveSink(this); }

void SdkLogHistory::Write(const engine::LogEntry& entry) {
  if (!IsSdkLine(entry.text)) return;
  // Dropping the oldest first holds the limit.
  if (_lines.size() == kCapacity) _lines.pop_front();
  _lines.push_back(entry.text);
}

}  // namespace app
