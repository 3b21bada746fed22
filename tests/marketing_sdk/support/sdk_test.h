#pragma once
// A test world for the SDK: the dummy and test platforms registered, a scratch resources root
// holding a "MarketingSettings" asset the test writes, a fake device environment, and the SDK's
// log lines parsed back into (level, frame, message, tag). The work is in sdk_test.cpp, so a test
// compiles only what it uses: one that builds settings patches includes nlohmann/json.hpp, one
// that drives the test platforms includes test_platforms.h.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "marketing_sdk/core/marketing_sdk.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_test.h"

namespace Orvane::MarketingSDK::testing {

struct SdkLine {
  std::string level;
  int64_t frame = -1;
  std::string message;
  std::string tag;
};

// The checked-in assets folder.
inline std::filesystem::path AuthoredAssets() { return engine::testing::AssetsDir(); }

class SdkTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new world for the next case of a table, prepared as SetUp prepared the first one; the
  // resources written so far stay.
  void FreshWorld();

  // Settings naming every dummy platform, logging at Info; patch overrides fields.
  static nlohmann::json DummySettings();
  static nlohmann::json DummySettings(const nlohmann::json& patch);
  void WriteResource(const std::string& name, const std::string& text);
  void WriteSettings(const nlohmann::json& settings);

  // Writes the settings and creates the SDK on a new object.
  Core::MarketingSDK* Boot();
  Core::MarketingSDK* Boot(const nlohmann::json& patch);
  Core::MarketingSDK* CreateSdk(const std::string& name = "MarketingSDK");

  // The SDK's lines captured so far, parsed.
  std::vector<SdkLine> SdkLines() const;
  // The first SDK line reading "message | tag", whatever its level and frame. Assertions about a
  // line name its tag too, so a line logged under the wrong operation's tag is caught.
  std::optional<SdkLine> FindLine(const std::string& message, const std::string& tag) const;
  int CountLines(const std::string& message, const std::string& tag) const;
  // Index of the first SDK line reading "message | tag"; -1 when absent.
  int IndexOf(const std::string& message, const std::string& tag) const;
  // The first SDK line with this message under any tag: for checking that none was written.
  std::optional<SdkLine> FindLine(const std::string& message) const;

 private:
  void PrepareWorld();

  std::filesystem::path _root;
};

}  // namespace Orvane::MarketingSDK::testing
