/*
 * Tests the recorder that owns the six video features: their order, when they start and run, how
 * the recorder lasts across scenes, and what it does to the game's canvases. Features are
 * initialised in the first step after the recorder is made, so most tests write settings, make a
 * recorder and then step the world. To watch the hooks, ProbedRecorder wraps the real features in
 * HookProbe objects that note a call in gCalls and pass it on. GameProbe writes to the same list,
 * which gives one order across recorder and game.
 */
#include "video_recording/creative_video_recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "tests/video_recording/recorder_fixture.h"
#include "video_recording/audio/audio_player_component.h"
#include "video_recording/end_card/end_card_component.h"
#include "video_recording/pointer/pointer_visual_component.h"
#include "video_recording/post_processing/post_processing_component.h"
#include "video_recording/tag_line/tag_line_component.h"
#include "video_recording/utilities_component.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using nlohmann::json;
using CreativeVideoRecordingTest = RecorderTest;

// Every hook call of the probes below, in the order the world made them.
std::vector<std::string> gCalls;

// Wraps one of the recorder's features: records each hook, then forwards it.
class HookProbe : public ComponentBase {
 public:
  // Takes over the feature. The index is kept as text because it serves to build entries such as
  // "update 3".
  HookProbe(int index, std::unique_ptr<ComponentBase> feature)
      : _index(std::to_string(index)), _feature(std::move(feature)) {}
  void OnInitialize() override {
    gCalls.push_back("init " + _index);
    // The wrapped feature gets the probe's own handler and settings. This has to happen before any
    // other hook is passed on, or the feature would run without them.
    _feature->Initialize(MonoHandler(), Settings());
  }
  void OnUpdate() override {
    gCalls.push_back("update " + _index);
    _feature->OnUpdate();
  }
  void OnLateUpdate() override {
    gCalls.push_back("late " + _index);
    _feature->OnLateUpdate();
  }

 private:
  std::string _index;
  std::unique_ptr<ComponentBase> _feature;
};

// The recorder with each of its six features wrapped in a probe.
class ProbedRecorder : public CreativeVideoRecording {
 protected:
  Components MakeComponents() override {
    // Starts from the real features, so their number and order stay those of the recorder. A
    // feature is moved out of its slot into a probe, and the probe then takes over that slot.
    Components features = CreativeVideoRecording::MakeComponents();
    for (size_t i = 0; i < features.size(); ++i)
      features[i] = std::make_unique<HookProbe>(static_cast<int>(i), std::move(features[i]));
    return features;
  }
};

// A game behaviour made after the recorder: its hooks run after the recorder's in each phase.
class GameProbe : public engine::Behaviour {
 protected:
  void Update() override { gCalls.push_back("game update"); }
  void LateUpdate() override { gCalls.push_back("game late"); }
};

TEST_F(CreativeVideoRecordingTest, MakesTheSixFeaturesInOrder) {
  // Empty settings are enough here, since the features are made whether or not they are switched
  // on.
  WriteSettings(json::object());
  CreativeVideoRecording* recorder = MakeRecorder();
  ASSERT_EQ(CreativeVideoRecording::Instance(), recorder);
  EXPECT_NE(dynamic_cast<TagLineComponent*>(recorder->GetComponentAt(0)), nullptr);
  EXPECT_NE(dynamic_cast<PointerVisualComponent*>(recorder->GetComponentAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<PostProcessingComponent*>(recorder->GetComponentAt(2)), nullptr);
  EXPECT_NE(dynamic_cast<AudioPlayerComponent*>(recorder->GetComponentAt(3)), nullptr);
  EXPECT_NE(dynamic_cast<EndCardComponent*>(recorder->GetComponentAt(4)), nullptr);
  EXPECT_NE(dynamic_cast<UtilitiesComponent*>(recorder->GetComponentAt(5)), nullptr);
  // An index past the last feature gives null.
  EXPECT_EQ(recorder->GetComponentAt(6), nullptr);
}

TEST_F(CreativeVideoRecordingTest, FeaturesInitialiseInTheirOrderAtTheRecordersStart) {
  // Every template is missing: each feature's configuration error shows when it initialised.
  WriteSettings({{"enableTagLine", true},
                 {"enablePointerVisual", true},
                 {"enablePostProcessing", true},
                 {"enableEndCard", true},
                 {"tagLineSettings", {{"tagLineWidgetPrefab", "Missing/TagLine"}}},
                 {"pointerVisualSettings", {{"pointerVisualWidgetPrefab", "Missing/Pointer"}}},
                 {"postProcessingSettings", {{"postProcessVolumePrefab", "Missing/Volume"}}},
                 {"endCardSettings", {{"standardEndCardWidget", "Missing/EndCard"}}}});
  MakeRecorder();
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u) << "nothing initialises before the start";
  Step();
  // Collects the errors in log order. A search with rfind at position 0 matches just the start of
  // the text, so a feature named further on in a message does not count.
  std::vector<std::string> order;
  for (const auto& entry : log().entries)
    for (const char* feature :
         {"TagLineComponent", "PointerVisualComponent", "PostProcessingComponent", "EndCardComponent"})
      if (entry.type == engine::LogType::Error && entry.text.rfind(feature, 0) == 0)
        order.emplace_back(feature);
  EXPECT_EQ(order, (std::vector<std::string>{"TagLineComponent", "PointerVisualComponent",
                                             "PostProcessingComponent", "EndCardComponent"}));
  StepFrames(3);
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(CreativeVideoRecordingTest, EachFramesHooksRunInArrayOrderAndTheLateOnesAfterAllFrameWork) {
  WriteSettings({{"enableTagLine", true}, {"enableAudioPlayer", true}, {"enableEndCard", true}});
  // The list is global, so entries left from earlier have to go before the recorder is made.
  gCalls.clear();
  // The recorder is created before the game object, which is why its hooks are expected first in
  // both phases.
  world().CreateObject("CreativeVideoRecording")->AddComponent<ProbedRecorder>();
  world().CreateObject("Game")->AddComponent<GameProbe>();
  EXPECT_TRUE(gCalls.empty()) << "nothing is forwarded before the recorder starts";
  const std::vector<std::string> frame = {"update 0", "update 1",    "update 2", "update 3", "update 4",
                                          "update 5", "game update", "late 0",   "late 1",   "late 2",
                                          "late 3",   "late 4",      "late 5",   "game late"};
  // In the first frame all six initialisations come before the first update; the rest is the same
  // as in a later frame.
  std::vector<std::string> first = {"init 0", "init 1", "init 2", "init 3", "init 4", "init 5"};
  first.insert(first.end(), frame.begin(), frame.end());
  Step();
  EXPECT_EQ(gCalls, first);
  gCalls.clear();
  Step();
  EXPECT_EQ(gCalls, frame) << "each feature is initialised once; every frame forwards both hooks";
  // The wrapped features are the real ones, working as the recorder's.
  EXPECT_NE(CreativeVideoRecording::Instance()->gameObject().FindInChildren("TagLineWidget"), nullptr);
}

TEST_F(CreativeVideoRecordingTest, WithEveryFeatureOffItPersistsAndChangesNothing) {
  WriteSettings(json::object());
  // A canvas that hiding the game UI would touch; with that setting off it must not gain a
  // CanvasGroup.
  engine::GameObject* game = world().CreateObject("GameCanvas");
  game->AddComponent<engine::Canvas>();
  CreativeVideoRecording* recorder = MakeRecorder();
  recorder->gameObject().transform().SetLocalPosition({1, 2, 3});
  StepFrames(3);
  EXPECT_EQ(recorder->gameObject().childCount(), 0);
  EXPECT_EQ(game->GetComponent<engine::CanvasGroup>(), nullptr);
  // The recorder has to outlive this load, which it does by living in the persistent scene.
  world().LoadScene("Next", [](engine::Scene&) {});
  StepFrames(2);
  EXPECT_EQ(CreativeVideoRecording::Instance(), recorder);
  EXPECT_EQ(recorder->gameObject().scene(), &world().persistentScene());
  EXPECT_EQ(log().Count(engine::LogType::Error) + log().Count(engine::LogType::Warning), 0u);
}

TEST_F(CreativeVideoRecordingTest, ASecondRecorderRemovesItselfAndTheFirstKeepsRunning) {
  WriteSettings({{"enableTagLine", true}});
  CreativeVideoRecording* first = MakeRecorder();
  Step();
  // Held by a Ref, which turns false once its object is destroyed, so it can still be tested after
  // the step; a raw pointer would dangle.
  engine::Ref<CreativeVideoRecording> second = MakeRecorder("Second");
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log().Contains(CreativeVideoRecording::kDuplicateWarning));
  // The duplicate still exists at this point, but it has made no features; it is gone after the
  // next step.
  EXPECT_EQ(second->GetComponentAt(0), nullptr);
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(CreativeVideoRecording::Instance(), first);
  EXPECT_NE(first->gameObject().FindInChildren("TagLineWidget"), nullptr);
}

TEST_F(CreativeVideoRecordingTest, WithoutSettingsTheRecorderStaysInert) {
  // No settings have been written, so the recorder logs its error while being made and does not
  // become the instance.
  CreativeVideoRecording* recorder = MakeRecorder();
  EXPECT_TRUE(log().Contains(CreativeVideoRecording::kNoSettingsError));
  EXPECT_EQ(CreativeVideoRecording::Instance(), nullptr);
  EXPECT_EQ(recorder->GetComponentAt(0), nullptr);
  StepFrames(2);
  // A working recorder moves to the persistent scene; this one stays where it was created.
  EXPECT_EQ(recorder->gameObject().scene(), &world().activeScene());
}

TEST_F(CreativeVideoRecordingTest, HidingTheGameUIHidesTheGameCanvasesOnlyAndOnlyAtStart) {
  WriteSettings({{"hideGameUI", true}, {"enableTagLine", true}});
  engine::GameObject* game = world().CreateObject("GameCanvas");
  game->AddComponent<engine::Canvas>();
  engine::GameObject* grouped = world().CreateObject("GroupedCanvas");
  grouped->AddComponent<engine::Canvas>();
  // This canvas already has a group with its own alpha. Hiding must take it from 0.8 to 0 by
  // reusing that group, not by adding a second one.
  grouped->AddComponent<engine::CanvasGroup>()->SetAlpha(0.8f);
  CreativeVideoRecording* recorder = MakeRecorder();
  Step();
  // Created after the recorder's first frame, so it misses the single pass that hides canvases and
  // keeps its alpha of 1.
  engine::GameObject* later = world().CreateObject("LaterCanvas");
  later->AddComponent<engine::Canvas>();
  Step();
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*game), 0.0f);
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*grouped), 0.0f);
  EXPECT_EQ(grouped->GetComponents<engine::CanvasGroup>().size(), 1u);
  // The canvas is hidden through its alpha and not by deactivation, so its object stays active.
  EXPECT_TRUE(game->activeInHierarchy());
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*later), 1.0f);
  // The recorder's own widgets are spared; otherwise the tag line would vanish together with the
  // game UI.
  engine::GameObject* tagLine = recorder->gameObject().FindInChildren("TagLineWidget");
  ASSERT_NE(tagLine, nullptr);
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*tagLine), 1.0f);
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
