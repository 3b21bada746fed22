/*
 * Loads JSON templates by resource name and turns them into game objects through registered
 * builders. Instantiate gets the document from LoadJson, picks the builder by the "template" field
 * and runs it in a build scope. Root, builders, cache and nesting depth sit in one static state
 * shared by all callers.
 */
#include "minigames/redlight/race_assets.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/access_points.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace MiniGames::RedLight::Scripts {
namespace {

struct AssetState {
  std::filesystem::path root = "assets";
  std::unordered_map<std::string, RaceBuilder> builders;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache;
  int depth = 0;
};

AssetState& State() {
  static AssetState state;
  return state;
}

// Checks the name segment by segment. "RedLight/Bot01" yields "RedLight", then "Bot01", and the
// start moves past the end at 15. The loop condition includes start == size so that a trailing
// slash, as in "RedLight/", still produces an empty last segment and is refused.
bool IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void RaceAssets::SetRoot(std::filesystem::path root) {
  State().root = std::move(root);
  // The cache is keyed by name and not by path, so old entries would hide the files under the new
  // root.
  State().cache.clear();
}

const std::filesystem::path& RaceAssets::Root() { return State().root; }

void RaceAssets::RegisterBuilder(std::string name, RaceBuilder builder) {
  State().builders[std::move(name)] = std::move(builder);
}

void RaceAssets::ClearCache() { State().cache.clear(); }

void RaceAssets::RegisterAccessPoints() {
  engine::AccessPoints::Register("RedLight.RaceAssets", [] { State().cache.clear(); });
}

std::shared_ptr<const nlohmann::json> RaceAssets::LoadJson(std::string_view name) {
  auto& state = State();
  const std::string key(name);
  // Looking in the cache before validating is fine because only names that passed the check and
  // parsed are ever stored. Failures are not stored, so a later call tries the file again.
  if (auto it = state.cache.find(key); it != state.cache.end()) return it->second;
  if (!IsValidName(name)) {
    engine::Log::Error("RaceAssets::LoadJson(): invalid resource name \"{}\"", name);
    return nullptr;
  }
  const std::filesystem::path file = state.root / (key + ".json");
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("RaceAssets::LoadJson(): missing resource \"{}\" ({})", name, file.string());
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
    state.cache.emplace(key, doc);
    return doc;
  } catch (const std::exception& e) {
    engine::Log::Error("RaceAssets::LoadJson(): {}: {}", file.string(), e.what());
    return nullptr;
  }
}

engine::GameObject* RaceAssets::Instantiate(std::string_view name, engine::GameObject* parent) {
  auto doc = LoadJson(name);
  if (!doc) return nullptr;
  auto& state = State();
  const std::string type = doc->is_object() ? doc->value("template", "") : "";
  auto it = state.builders.find(type);
  if (it == state.builders.end()) {
    engine::Log::Error("RaceAssets::Instantiate(): {}: unknown template \"{}\"", name, type);
    return nullptr;
  }
  // Depth counts the builders now running, since a builder may instantiate further templates. The
  // 17th nested call sees 16 and passes; the 18th is refused, which stops a template that contains
  // itself.
  if (state.depth > 16) {
    engine::Log::Error("RaceAssets::Instantiate(): {}: templates nested too deep", name);
    return nullptr;
  }
  engine::World* world = engine::World::Current();
  engine::GameObject* root = nullptr;
  {
    engine::BuildScope scope(*world);
    ++state.depth;
    // Catching here turns a throwing builder into a null result and lets the depth be lowered
    // again below.
    try {
      root = it->second(*doc, parent);
    } catch (const std::exception& e) {
      engine::Log::Error("RaceAssets::Instantiate(): {}: {}", name, e.what());
      root = nullptr;
    }
    --state.depth;
  }
  return root;
}

}  // namespace MiniGames::RedLight::Scripts
