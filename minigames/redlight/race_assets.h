#pragma once
// The race's templates and JSON assets by resource name ("RedLight/Bot01" is
// <root>/RedLight/Bot01.json). A template's "template" field names a builder registered here;
// building a copy runs inside a build scope, so the whole copy exists with its authored values
// before any Awake. Names come from data files: "..", empty segments, absolute paths and
// backslashes are refused. Errors are logged with the file and the copy is not built.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace MiniGames::RedLight::Scripts {

using RaceBuilder = std::function<engine::GameObject*(const nlohmann::json& data, engine::GameObject* parent)>;

class RaceAssets {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static void RegisterBuilder(std::string name, RaceBuilder builder);

  // The parsed asset (cached), or null after logging why.
  static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view name);
  // Builds a copy of the template under parent in the current world; null after logging why.
  static engine::GameObject* Instantiate(std::string_view name, engine::GameObject* parent);
  // Forgets cached assets (builders stay).
  static void ClearCache();
  static void RegisterAccessPoints();
};

}  // namespace MiniGames::RedLight::Scripts
