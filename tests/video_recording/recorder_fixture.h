#pragma once
// A world with a resources root of its own: the recorder's templates, a settings record written
// by the test, and helpers to make the recorder and find its features.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "tests/support/world_test.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/video_recording_templates.h"

namespace Orvane::Creative::VideoRecording::testing {

class RecorderTest : public engine::testing::WorldTest {
 protected:
  RecorderTest() {
    _root = std::filesystem::temp_directory_path() /
            ("video_recording_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "VideoRecording");
    Write("VideoRecording/PointerOverlay.json", {{"template", "VideoRecording.PointerOverlay"}});
    Write("VideoRecording/TagLine.json", {{"template", "VideoRecording.TagLine"}});
    Write("VideoRecording/StandardEndCard.json", {{"template", "VideoRecording.StandardEndCard"}});
    Write("VideoRecording/PostProcessVolume.json", {{"template", "VideoRecording.PostProcessVolume"}});
    engine::Resources::SetRoot(_root);
    RegisterVideoRecordingTemplates();
  }
  ~RecorderTest() override { std::filesystem::remove_all(_root); }

  void Write(const std::string& name, const nlohmann::json& data) const {
    std::filesystem::create_directories((_root / name).parent_path());
    std::ofstream(_root / name) << data.dump(2);
  }

  // A settings record: the given fields over a record naming the templates above.
  void WriteSettings(nlohmann::json fields) const {
    nlohmann::json data = {
        {"type", "VideoRecordingSettings"},
        {"tagLineSettings",
         {{"tagLineWidgetPrefab", "VideoRecording/TagLine"},
          {"arialFontAsset", "Fonts/Arial"},
          {"arialRoundedFontAsset", "Fonts/ArialRounded"},
          {"calibriFontAsset", "Fonts/Calibri"},
          {"impactFontAsset", "Fonts/Impact"}}},
        {"pointerVisualSettings", {{"pointerVisualWidgetPrefab", "VideoRecording/PointerOverlay"}}},
        {"postProcessingSettings", {{"postProcessVolumePrefab", "VideoRecording/PostProcessVolume"}}},
        {"audioPlayerSettings",
         {{"audioClips", {"Sounds/Cue0", "Sounds/Cue1", "Sounds/Cue2"}},
          {"musicClips", {"Music/Chase", "Music/Happy_1"}}}},
        {"endCardSettings", {{"standardEndCardWidget", "VideoRecording/StandardEndCard"}}}};
    data.update(fields);
    Write("VideoRecordingSettings.json", data);
    engine::Resources::SetRoot(_root);  // drops the cached document
  }

  // A recorder on a new root object; its features start on the next frame.
  CreativeVideoRecording* MakeRecorder(const char* name = "CreativeVideoRecording") {
    return world().CreateObject(name)->AddComponent<CreativeVideoRecording>();
  }

  template <class T>
  T* Feature(int index) const {
    CreativeVideoRecording* recorder = CreativeVideoRecording::Instance();
    return recorder ? dynamic_cast<T*>(recorder->GetComponentAt(index)) : nullptr;
  }

  std::filesystem::path _root;
};

}  // namespace Orvane::Creative::VideoRecording::testing
