#include "game/level/game_info.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

GameInfo GameInfo::FromJson(const nlohmann::json& data, const std::string& source) {
  GameInfo info;
  const auto list = data.is_object() ? data.find("levelInfos") : data.end();
  if (!data.is_object() || list == data.end() || !list->is_array()) {
    engine::Log::Error("{}: the field \"levelInfos\" must be an array", source);
    return info;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& item = (*list)[i];
    const bool ok = item.is_object() && item.contains("id") && item["id"].is_string() &&
                    item.contains("name") && item["name"].is_string();
    if (!ok) {
      engine::Log::Error("{}: levelInfos[{}] needs the text fields \"id\" and \"name\"", source, i);
      continue;
    }
    info.levelInfos.push_back({item["id"].get<std::string>(), item["name"].get<std::string>()});
  }
  return info;
}
