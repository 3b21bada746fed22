/*
 * Turns a level ID into a level object: the ID's decimal text is looked up in a table, and the
 * name found there picks the template that Build instantiates under this object. CreateLevel uses
 * the table loaded by Awake, so it finds no entry before Awake has run. CreatePreviewLevel loads
 * its own table on each call and does not depend on Awake.
 */
#include "game/level/runtime_level_creator.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/json_document.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "game/level/game_info.h"

namespace {

// A table name is one file name inside the levels folder: no separators, no "..".
bool IsPlainTemplateName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
         engine::Resources::IsValidName(name);
}

}  // namespace

void RuntimeLevelCreator::Awake() {
  LoadTable(kLevelTable, _levelIdTable);
  engine::Resources::UnloadUnusedAssets();
}

bool RuntimeLevelCreator::LoadTable(const char* resource, LevelDictionary& table) {
  // Cleared before the load, so a failed load leaves an empty table rather than old entries.
  table.Clear();
  auto doc = engine::Resources::LoadJson(resource);
  if (!doc) {
    engine::Log::Error("RuntimeLevelCreator: {}", doc.error());
    return false;
  }
  const GameInfo info = GameInfo::FromJson(doc.value()->data, doc.value()->file.string());
  for (const auto& entry : info.levelInfos)
    if (!table.Add(entry.id, entry.name)) engine::Log::Error(std::string(kDuplicatedLevelId) + entry.id);
  table.OnBeforeSerialize();
  return true;
}

Level::LevelManager* RuntimeLevelCreator::CreateLevel(const Game::LevelData& levelData) {
  const std::string key = std::to_string(levelData.levelID);
  const std::string* name = _levelIdTable.Find(key);
  if (!name) {
    engine::Log::Error("RuntimeLevelCreator.CreateLevel: level id {} has no entry in \"{}\"", key,
                       kLevelTable);
    return nullptr;
  }
  return Build(levelData.levelID, *name);
}

Level::LevelManager* RuntimeLevelCreator::CreatePreviewLevel(int32_t levelID) {
  LevelDictionary stages;
  if (!LoadTable(kPreviewTable, stages)) return nullptr;
  const std::string* name = stages.Find(std::to_string(levelID));
  return name ? Build(levelID, *name) : nullptr;
}

Level::LevelManager* RuntimeLevelCreator::Build(int32_t levelID, const std::string& templateName) {
  // The name becomes part of a resource path, so a table value such as "../Main" is refused before
  // it is joined to the folder.
  if (!IsPlainTemplateName(templateName)) {
    engine::Log::Error("RuntimeLevelCreator.CreateLevel: \"{}\" is not a template name inside \"{}\"",
                       templateName, kLevelFolder);
    return nullptr;
  }
  engine::GameObject* copy = engine::Templates::Instantiate(kLevelFolder + templateName, &gameObject());
  if (!copy) return nullptr;
  auto* level = copy->GetComponent<Level::LevelManager>();
  if (!level) {
    engine::Log::Error("RuntimeLevelCreator.CreateLevel: the template \"{}{}\" has no level on its root",
                       kLevelFolder, templateName);
    // The copy is already a child of this object, so it has to be removed here or it would stay
    // behind.
    engine::DestroyImmediate(copy);
    return nullptr;
  }
  copy->SetName(fmt::format(kLevelName, levelID));
  _levelController = level;
  return level;
}
