#pragma once
// Whole runs of the redlight player over the shipped assets: a fresh folder for the run's files
// and preferences. The player's world owns its state; the process-wide remote-config fields
// start from their code values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/player/player_options.h"
#include "engine/data/player_prefs.h"
#include "engine/data/remote_config_registry.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "tests/support/source_tree.h"

namespace app {

class PlayerRunTest : public ::testing::Test {
 protected:
  explicit PlayerRunTest(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {}

  void SetUp() override {
    engine::RemoteConfigRegistry::RestoreInitialValues();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.assetsDir = engine::testing::AssetsDir().string();
    options.dataDir = (dir / "data").string();
  }
  void TearDown() override {
    engine::PlayerPrefs::Install(nullptr);
    engine::Templates::ClearBuilders();
    engine::Resources::ResetRoot();
    engine::RemoteConfigRegistry::RestoreInitialValues();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  PlayerOptions options;
};

}  // namespace app
