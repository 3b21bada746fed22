#pragma once
// Where the player reads its resources: the --assets flag when given, else the folder the build
// configured (the REDLIGHT_ASSETS_DIR cache variable: the source tree's assets by default, a
// path relative to the executable's folder for an installed tree that may move as a whole).
// Nothing is searched for.
#include <filesystem>
#include <string_view>

namespace app {

// The folder the build configured, as written (absolute, or relative to the executable).
std::string_view ConfiguredAssetsDir();
// The assets folder for a run: flag when not empty, else configured; a relative configured
// folder is taken from executableDir (a relative flag stays relative to the working directory).
std::filesystem::path AssetsDir(std::string_view flag, std::string_view configured,
                                const std::filesystem::path& executableDir);
// The folder holding the running executable.
std::filesystem::path ExecutableDir();

}  // namespace app
