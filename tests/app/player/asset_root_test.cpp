/*
 * Checks how AssetsDir picks the asset folder from a flag, a configured path and the executable's
 * folder, in that order of use.
 */
#include "app/player/asset_root.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(AssetRootTest, TheFlagWinsElseTheConfiguredFolderFromTheExecutablesPlace) {
  struct Case {
    const char* name;
    const char* flag;
    const char* configured;
    const char* expected;
  } cases[] = {
      {"flag", "my/assets", "/usr/share/game/assets", "my/assets"},
      {"absolute configured", "", "/usr/share/game/assets", "/usr/share/game/assets"},
      {"relative configured", "", "../share/game/assets", "/opt/game/share/game/assets"},
      {"beside the executable", "", "assets", "/opt/game/bin/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Paths compare element by element without looking at the disk, so the result must already
    // have its ".." folded away.
    EXPECT_EQ(AssetsDir(c.flag, c.configured, "/opt/game/bin"), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace app
