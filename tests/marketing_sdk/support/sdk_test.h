#pragma once
// A test world for the SDK: the dummy platforms registered, a scratch resources root holding a
// "MarketingSettings" asset the test writes, a fake device environment, and the SDK's log lines
// parsed back into (level, frame, message, tag).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "marketing_sdk/core/info_dialog_panel.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/dummy/dummy_platforms.h"
#include "tests/marketing_sdk/support/test_platforms.h"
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
  void SetUp() override {
    Dummy::RegisterDummyPlatforms();
    RegisterTestPlatforms();
    std::string pattern = (std::filesystem::temp_directory_path() / "redlight-sdk-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
    PrepareWorld();
  }
  // A new world for the next case of a table, prepared as SetUp prepared the first one; the
  // resources written so far stay.
  void FreshWorld() {
    harness.Rebuild();
    PrepareWorld();
  }
  void PrepareWorld() {
    engine::Resources::SetRoot(_root);
    // A bare toast: the SDK creates one on its first frame.
    engine::Templates::RegisterBuilder("SdkTest.Toast",
                                       [](const nlohmann::json&, engine::GameObject* parent) {
                                         engine::GameObject* go = engine::GameObject::Create("Toast", parent);
                                         go->AddComponent<Core::InfoDialogPanel>();
                                         return go;
                                       });
    WriteResource("Toast", R"({"template": "SdkTest.Toast"})");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }

  // Settings naming every dummy platform, logging at Info; patch overrides fields.
  static nlohmann::json DummySettings(const nlohmann::json& patch = nlohmann::json::object()) {
    nlohmann::json s = {
        {"AnalyticsPlatformTypeName", {"Orvane.MarketingSDK.Dummy.Analytics.DummyAnalyticsPlatform"}},
        {"AdPlatformTypeName", "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform"},
        {"AppTrackingPlatformTypeName", "Orvane.MarketingSDK.Dummy.AppTracking.DummyAppTrackingPlatform"},
        {"RemoteConfigPlatformTypeName", "Orvane.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform"},
        {"GDPRPlatformTypeName", "Orvane.MarketingSDK.Dummy.GDPR.DummyGDPRPlatform"},
        {"AppGroupPlatformTypeName", "Orvane.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform"},
        {"InfoDialogPanelPrefab", "Toast"},
        {"LogLevel", "Info"},
    };
    s.merge_patch(patch);
    return s;
  }
  void WriteResource(const std::string& name, const std::string& text) {
    const auto file = _root / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    engine::Resources::SetRoot(_root);  // empties the parsed-resource cache
  }
  void WriteSettings(const nlohmann::json& settings) { WriteResource("MarketingSettings", settings.dump(2)); }

  // Writes the settings and creates the SDK on a new object.
  Core::MarketingSDK* Boot(const nlohmann::json& patch = nlohmann::json::object()) {
    WriteSettings(DummySettings(patch));
    return CreateSdk();
  }
  Core::MarketingSDK* CreateSdk(const std::string& name = "MarketingSDK") {
    return world().CreateObject(name)->AddComponent<Core::MarketingSDK>();
  }

  // The SDK's lines captured so far, parsed.
  std::vector<SdkLine> SdkLines() const {
    static const std::regex line(R"(^\[Orvane-([A-Z]+)\] \[Fr:(-?\d+)\] ([\s\S]*) \| (.*)$)");
    std::vector<SdkLine> lines;
    for (const auto& e : const_cast<engine::testing::WorldHarness&>(harness).log().entries) {
      std::smatch m;
      if (std::regex_match(e.text, m, line)) lines.push_back({m[1], std::stoll(m[2]), m[3], m[4]});
    }
    return lines;
  }
  // The first SDK line reading "message | tag", whatever its level and frame. Assertions about a
  // line name its tag too, so a line logged under the wrong operation's tag is caught.
  std::optional<SdkLine> FindLine(const std::string& message, const std::string& tag) const {
    for (auto& l : SdkLines())
      if (l.message == message && l.tag == tag) return l;
    return std::nullopt;
  }
  int CountLines(const std::string& message, const std::string& tag) const {
    int n = 0;
    for (auto& l : SdkLines()) n += l.message == message && l.tag == tag ? 1 : 0;
    return n;
  }
  // Index of the first SDK line reading "message | tag"; -1 when absent.
  int IndexOf(const std::string& message, const std::string& tag) const {
    const auto lines = SdkLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].message == message && lines[i].tag == tag) return static_cast<int>(i);
    return -1;
  }
  // The first SDK line with this message under any tag: for checking that none was written.
  std::optional<SdkLine> FindLine(const std::string& message) const {
    for (auto& l : SdkLines())
      if (l.message == message) return l;
    return std::nullopt;
  }

 private:
  std::filesystem::path _root;
};

}  // namespace Orvane::MarketingSDK::testing
