#pragma once
// Where the repository's files are, as the build configured it: tests never search the working
// directory or walk up from the executable, so the suite passes from any build folder.
#include <filesystem>

namespace engine::testing {

// The repository's root folder.
const std::filesystem::path& SourceDir();
// The authored assets the game ships (SourceDir()/assets).
std::filesystem::path AssetsDir();

}  // namespace engine::testing
