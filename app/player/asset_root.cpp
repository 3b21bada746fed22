/*
 * Picks the assets folder from the flag, the build's setting and the executable's own place,
 * without checking that the folder exists.
 */
#include "app/player/asset_root.h"

#include <system_error>

// Set on this file alone by app/CMakeLists.txt.
#ifndef REDLIGHT_ASSETS_DIR
#error "REDLIGHT_ASSETS_DIR must name the player's assets folder"
#endif

namespace app {

std::string_view ConfiguredAssetsDir() { return REDLIGHT_ASSETS_DIR; }

std::filesystem::path AssetsDir(std::string_view flag, std::string_view configured,
                                const std::filesystem::path& executableDir) {
  if (!flag.empty()) return std::filesystem::path(flag);
  const std::filesystem::path dir(configured);
  // With the executable in /opt/game/bin, a configured ../share becomes /opt/game/share.
  return dir.is_absolute() ? dir : (executableDir / dir).lexically_normal();
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the working directory stands in for the executable's folder.
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

}  // namespace app
