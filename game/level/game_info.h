#pragma once
// The shape of the level table resource: {"levelInfos": [{"id": "1", "name": "RedLight01"}, ...]}.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

struct GameInfo {
  struct LevelInfo {
    std::string id;
    std::string name;
  };
  std::vector<LevelInfo> levelInfos;

  // Reads the table from its JSON; an element of the wrong shape is logged with its index and
  // left out. source names the resource in the messages.
  static GameInfo FromJson(const nlohmann::json& data, const std::string& source);
};
