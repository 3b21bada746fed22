// The template builders: the input is a template resource (the run starts from every authored
// template), instantiated with the builders of every module in a test world that then plays a
// few frames, so what the builders read also reaches Awake, Start and Update. The other
// resources are the shipped assets, so a template may nest any of them, or itself. Nothing may
// crash, hang, grow without bound or hit undefined behaviour, and a build that fails leaves no
// object behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/scene_templates.h"
#include "game/scene/game_templates.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "minigames/redlight/red_light_hud_templates.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"
#include "video_recording/video_recording_templates.h"
#include "widgets/widget_templates.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kInput = "FuzzInput";

// The shipped assets, each linked into a scratch root that also holds the input.
fs::path& Root() {
  static fs::path root;
  return root;
}

void RemoveRoot() {
  std::error_code ignored;
  fs::remove_all(Root(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  Root() = fs::temp_directory_path() / ("redlight-templates-fuzz-" + std::to_string(::getpid()));
  RemoveRoot();
  fs::create_directories(Root());
  for (const auto& entry : fs::directory_iterator(engine::testing::AssetsDir()))
    fs::create_symlink(entry.path(), Root() / entry.path().filename());
  std::atexit(RemoveRoot);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(Root() / (std::string(kInput) + ".json"), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::testing::WorldHarness harness;  // a world of its own: nothing carries over
  engine::Resources::SetRoot(Root());     // and an empty cache
  engine::RegisterSceneTemplates();
  Game::RegisterGameTemplates();
  MiniGames::RedLight::Scripts::RegisterRedLightHud();
  Orvane::MarketingSDK::Core::UI::RegisterMarketingSDKTemplates();
  Orvane::Creative::VideoRecording::RegisterVideoRecordingTemplates();
  Orvane::UI::Widgets::RegisterWidgetTemplates();
  engine::GameObject* holder = harness.world().CreateObject("Holder");
  engine::GameObject* built = engine::Templates::Instantiate(kInput, holder);
  if (built == nullptr && holder->childCount() != 0) std::abort();  // a failed build left objects
  harness.StepFrames(3);
  return 0;
}
