/*
 * Builds a throwaway world for each SDK test and reads the SDK's log back as data. SetUp registers
 * the platforms, makes a temporary folder and prepares the world; Boot then lays a patch over the
 * dummy settings, writes them to that folder and only afterwards adds the SDK component. The
 * folder outlives a rebuilt world, so resources written earlier remain available. The search
 * helpers all go through SdkLines, which parses the captured log anew on each call and so sees
 * only what has not been cleared.
 */
#include "tests/marketing_sdk/support/sdk_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "marketing_sdk/core/info_dialog_panel.h"
#include "marketing_sdk/dummy/dummy_platforms.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {

void SdkTest::SetUp() {
  Dummy::RegisterDummyPlatforms();
  RegisterTestPlatforms();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the same
  // string then holds the folder's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "redlight-sdk-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  _root = pattern;
  PrepareWorld();
}

void SdkTest::TearDown() {
  std::error_code ec;
  // The error_code overload reports a failed delete without throwing, so clean-up cannot break a
  // test that has finished.
  std::filesystem::remove_all(_root, ec);
}

// The platforms are not registered again and _root stays the same; only the set-up tied to the
// world is repeated.
void SdkTest::FreshWorld() {
  harness.Rebuild();
  PrepareWorld();
}

// Three names have to agree for the toast: the builder's name, the template named inside
// Toast.json, and the 'Toast' prefab in DummySettings.
void SdkTest::PrepareWorld() {
  engine::Resources::SetRoot(_root);
  // A bare toast: the SDK creates one on its first frame.
  engine::Templates::RegisterBuilder("SdkTest.Toast", [](const nlohmann::json&, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create("Toast", parent);
    go->AddComponent<Core::InfoDialogPanel>();
    return go;
  });
  WriteResource("Toast", R"({"template": "SdkTest.Toast"})");
}

nlohmann::json SdkTest::DummySettings() { return DummySettings(nlohmann::json::object()); }

nlohmann::json SdkTest::DummySettings(const nlohmann::json& patch) {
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
  // A merge patch replaces arrays whole and removes a key whose patch value is null. Patching the
  // analytics list with one name therefore leaves just that name, not the dummy plus the new one.
  s.merge_patch(patch);
  return s;
}

void SdkTest::WriteResource(const std::string& name, const std::string& text) {
  // A name may contain folders, such as 'A/B', which is why the parent path is created first.
  const auto file = _root / (name + ".json");
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the cache is emptied.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  engine::Resources::SetRoot(_root);  // empties the parsed-resource cache
}

void SdkTest::WriteSettings(const nlohmann::json& settings) {
  WriteResource("MarketingSettings", settings.dump(2));
}

Core::MarketingSDK* SdkTest::Boot() { return Boot(nlohmann::json::object()); }

Core::MarketingSDK* SdkTest::Boot(const nlohmann::json& patch) {
  WriteSettings(DummySettings(patch));
  return CreateSdk();
}

Core::MarketingSDK* SdkTest::CreateSdk(const std::string& name) {
  return world().CreateObject(name)->AddComponent<Core::MarketingSDK>();
}

std::vector<SdkLine> SdkTest::SdkLines() const {
  // The message part also matches line breaks and is greedy, so the last ' | ' splits off the tag:
  // 'a | b | T' gives the message 'a | b' and the tag 'T'. It is static so the pattern is compiled
  // once.
  static const std::regex line(R"(^\[Orvane-([A-Z]+)\] \[Fr:(-?\d+)\] ([\s\S]*) \| (.*)$)");
  std::vector<SdkLine> lines;
  for (const auto& e : const_cast<engine::testing::WorldHarness&>(harness).log().entries) {
    std::smatch m;
    // The whole text has to match, so lines from the engine or in another format are skipped.
    if (std::regex_match(e.text, m, line)) lines.push_back({m[1], std::stoll(m[2]), m[3], m[4]});
  }
  return lines;
}

std::optional<SdkLine> SdkTest::FindLine(const std::string& message, const std::string& tag) const {
  // The temporary vector lives as long as the loop, and the match is returned as a copy, so
  // nothing refers to it afterwards.
  for (auto& l : SdkLines())
    if (l.message == message && l.tag == tag) return l;
  return std::nullopt;
}

int SdkTest::CountLines(const std::string& message, const std::string& tag) const {
  int n = 0;
  for (auto& l : SdkLines()) n += l.message == message && l.tag == tag ? 1 : 0;
  return n;
}

// The index counts parsed SDK lines, not raw log entries, so two results can be compared to check
// which line came first.
int SdkTest::IndexOf(const std::string& message, const std::string& tag) const {
  const auto lines = SdkLines();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].message == message && lines[i].tag == tag) return static_cast<int>(i);
  return -1;
}

std::optional<SdkLine> SdkTest::FindLine(const std::string& message) const {
  for (auto& l : SdkLines())
    if (l.message == message) return l;
  return std::nullopt;
}

}  // namespace Orvane::MarketingSDK::testing
