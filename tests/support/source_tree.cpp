#include "tests/support/source_tree.h"

// Set on this file alone by tests/CMakeLists.txt, so no other object depends on the checkout's
// place (compiler caches stay shared between checkouts).
#ifndef REDLIGHT_SOURCE_DIR
#error "REDLIGHT_SOURCE_DIR must name the repository root"
#endif

namespace engine::testing {

const std::filesystem::path& SourceDir() {
  static const std::filesystem::path dir(REDLIGHT_SOURCE_DIR);
  return dir;
}

std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

}  // namespace engine::testing
