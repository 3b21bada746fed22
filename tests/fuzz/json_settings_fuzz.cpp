// The JSON asset loader with each settings type: parse (depth cap, number range, safe errors),
// then read the document into every settings type and check it for unknown keys. Nothing may
// crash, hang, grow without bound or hit undefined behaviour; a text value never reaches a line.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/json_parse.h"
#include "engine/data/json_reader.h"
#include "game/level/level_data.h"
#include "marketing_sdk/core/settings.h"
#include "minigames/redlight/red_light_settings.h"
#include "video_recording/video_recording_settings.h"

namespace {

template <class T>
void ReadAs(const nlohmann::json& doc) {
  const engine::JsonReader reader(doc, "Fuzz.json");
  if (!reader.IsObject()) return;
  T settings{};
  ReadFields(reader, settings);
  reader.WarnUnknownKeys();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  ReadAs<Orvane::MarketingSDK::Core::Settings>(doc);
  ReadAs<MiniGames::RedLight::Scripts::RedLightSettings>(doc);
  ReadAs<Orvane::Creative::VideoRecording::VideoRecordingSettings>(doc);
  ReadAs<Game::LevelData>(doc);
  return 0;
}
