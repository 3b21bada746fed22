/*
 * Points the engine's resources root at a folder of its own for the object's lifetime, then
 * restores the earlier root, so overlapping instances must end in reverse order.
 */
#include "tests/game/support/temp_assets.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/data/resources.h"

namespace game_testing {

TempAssets::TempAssets() {
  static std::atomic<int> serial{0};
  // The process id separates test processes running side by side, the serial separates instances
  // within one.
  _root = std::filesystem::temp_directory_path() /
          ("redlight-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(_root);
  std::filesystem::create_directories(_root);
  _previousRoot = engine::Resources::Root();
  engine::Resources::SetRoot(_root);
}

TempAssets::~TempAssets() {
  engine::Resources::SetRoot(_previousRoot);
  std::error_code ec;
  std::filesystem::remove_all(_root, ec);
}

void TempAssets::Write(const std::string& relativePath, const std::string& text) {
  const auto file = _root / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace game_testing
