#include "game/level/game_info.h"

#include "engine/data/json_reader.h"

namespace {
// Bounds that fit a level table: far more levels than any campaign, names of a file's length.
constexpr size_t kMaxLevelInfos = 10000;
constexpr size_t kMaxTextLength = 256;
}  // namespace

GameInfo GameInfo::FromJson(const nlohmann::json& data, const std::string& source) {
  GameInfo info;
  const engine::JsonReader root(data, source);
  if (!root.IsObject()) {
    root.Object();  // names the file and what it is instead
    return info;
  }
  const engine::JsonReader list = root.Field("levelInfos");
  if (!list.IsArray()) {
    list.Error("must be a list of levels");
    return info;
  }
  for (const engine::JsonReader& item : list.Elements(kMaxLevelInfos)) {
    if (!item.IsObject()) {
      item.Error("must be an object with the text fields \"id\" and \"name\"; left out");
      continue;
    }
    LevelInfo level;
    const bool id = item.Read("id", level.id, kMaxTextLength);
    const bool name = item.Read("name", level.name, kMaxTextLength);
    if (id && name) {
      info.levelInfos.push_back(std::move(level));
    } else if (item.Field("id").IsMissing() || item.Field("name").IsMissing()) {
      item.Error("needs the text fields \"id\" and \"name\"; left out");
    }
  }
  return info;
}
