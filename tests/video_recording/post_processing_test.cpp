/*
 * Checks how the recorder sets up post-processing: it picks a layer for its volume, makes the main
 * camera watch that layer, and writes the settings into the volume's profile. These tests create a
 * camera first and then call Start, which writes the settings and steps the world once. The
 * outline effect is also tested alone, with a recording context standing in for the render stack
 * so that its shader values and blits can be read back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/camera.h"
#include "engine/scene/post_process_layer.h"
#include "engine/scene/post_process_volume.h"
#include "engine/services/layers.h"
#include "tests/video_recording/recorder_fixture.h"
#include "video_recording/post_processing/post_processing_component.h"
#include "video_recording/post_processing/sobel_outline.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using nlohmann::json;

class PostProcessingTest : public RecorderTest {
 protected:
  engine::Camera* MakeCamera(const char* name = "Main Camera") {
    return world().CreateObject(name)->AddComponent<engine::Camera>();
  }
  // Callers set up cameras and layer names beforehand, because the Step in here is the frame in
  // which the feature starts and looks for them. The cast gives null if component 2 is of another
  // type.
  PostProcessingComponent* Start(json fields) {
    fields["enablePostProcessing"] = true;
    WriteSettings(fields);
    MakeRecorder();
    Step();
    return Feature<PostProcessingComponent>(2);
  }
};

TEST_F(PostProcessingTest, TheVolumeTakesTheFirstUnnamedLayerAndTheMainCameraWatchesIt) {
  engine::Camera* camera = MakeCamera();
  // Layers 8 and 9 are taken, so the search must land on 10.
  engine::Layers::SetLayerName(8, "Runners");
  engine::Layers::SetLayerName(9, "Doll");
  PostProcessingComponent* pp = Start({{"enableVignette", true}});
  ASSERT_NE(pp, nullptr);
  EXPECT_EQ(pp->postProcessLayerIndex(), 10);
  ASSERT_NE(pp->postProcessVolume(), nullptr);
  EXPECT_EQ(pp->postProcessVolume()->gameObject().layer(), 10);
  engine::PostProcessLayer* layer = camera->GetComponent<engine::PostProcessLayer>();
  ASSERT_EQ(pp->postProcessLayer(), layer);
  // The camera side holds a bit mask while the game object holds an index: layer 10 is the mask
  // 1024. The two must agree or the camera would not see the volume.
  EXPECT_EQ(layer->volumeLayer, 1 << 10);
  EXPECT_EQ(layer->volumeTrigger.get(), &camera->gameObject());
  EXPECT_TRUE(layer->isInitialized());
  EXPECT_EQ(layer->overlaySortingOrder, CreativeVideoRecording::kOverlaySortingOrder);
  EXPECT_EQ(layer->ActiveVolume(), pp->postProcessVolume());
}

TEST_F(PostProcessingTest, WithEveryLayerNamedItLogsAndSkipsPostProcessing) {
  engine::Camera* camera = MakeCamera();
  // Fills 8 to 31, the top of the 32 layers, so no unnamed one is left for the volume.
  for (int i = 8; i < 32; ++i) engine::Layers::SetLayerName(i, "Taken" + std::to_string(i));
  PostProcessingComponent* pp = Start({{"enableVignette", true}});
  StepFrames(2);
  EXPECT_EQ(pp->postProcessVolume(), nullptr);
  // The camera must stay untouched too, not merely lack a volume to watch.
  EXPECT_EQ(camera->GetComponent<engine::PostProcessLayer>(), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("no layer is free"));
}

TEST_F(PostProcessingTest, TheSettingsAreWrittenIntoTheProfileAsOverrides) {
  MakeCamera();
  PostProcessingComponent* pp = Start({{"enableColorGrading", true},
                                       {"colorGradingHueShift", 30},
                                       {"colorGradingSaturation", -100},
                                       {"enableMotionBlur", true},
                                       {"motionBlurShutterAngle", 180},
                                       {"enableSobelOutline", true},
                                       {"sobelOutlineResolution", 0.8},
                                       {"sobelOutlineColor", "#FF000080"}});
  const engine::PostProcessProfile& profile = *pp->postProcessVolume()->sharedProfile;
  const auto* grading = profile.GetSetting<engine::ColorGrading>();
  EXPECT_TRUE(grading->enabled.value && grading->enabled.overrideState);
  EXPECT_EQ(grading->hueShift.value, 30.0f);
  EXPECT_EQ(grading->saturation.value, -100.0f);
  // Contrast was not in the settings, yet it is still marked as an override, so its default is
  // what applies.
  EXPECT_TRUE(grading->contrast.overrideState);
  EXPECT_EQ(profile.GetSetting<engine::MotionBlur>()->shutterAngle.value, 180.0f);
  // Vignette was not asked for. It is written as an explicit "off" with its override flag set,
  // rather than left out of the profile.
  EXPECT_FALSE(profile.GetSetting<engine::Vignette>()->enabled.value);
  EXPECT_TRUE(profile.GetSetting<engine::Vignette>()->enabled.overrideState);
  const auto* outline = profile.GetSetting<SobelOutline>();
  EXPECT_FLOAT_EQ(outline->sobelResolution.value, 0.8f);
  // The colour's last byte, 80 in hex, is an opacity of about 0.5, and that is enough for the
  // outline to count as enabled.
  EXPECT_TRUE(outline->IsEnabledAndSupported());
}

TEST_F(PostProcessingTest, ANewMainCameraGetsTheProcessingLayerOnTheNextLateStep) {
  engine::Camera* first = MakeCamera();
  PostProcessingComponent* pp = Start({{"enableSobelOutline", true}});
  ASSERT_NE(first->GetComponent<engine::PostProcessLayer>(), nullptr);
  // Destroyed at once, so the first camera is already gone when the next step looks for a main
  // camera and finds the second.
  engine::DestroyImmediate(&first->gameObject());
  engine::Camera* second = MakeCamera("Second Camera");
  Step();
  EXPECT_NE(second->GetComponent<engine::PostProcessLayer>(), nullptr);
  EXPECT_EQ(pp->postProcessLayer(), second->GetComponent<engine::PostProcessLayer>());
  // The profile written at start is still the volume's.
  EXPECT_TRUE(pp->postProcessVolume()->sharedProfile->GetSetting<SobelOutline>()->enabled.value);
}

TEST_F(PostProcessingTest, AnOutlineColourWithoutOpacitySwitchesTheOutlineOff) {
  SobelOutline outline;
  outline.enabled.Override(true);
  outline.outlineColor.Override({0, 0, 0, 0});
  EXPECT_FALSE(outline.IsEnabledAndSupported());
  // Even an opacity of 0.01 keeps the effect on; only the zero case above turned it off while
  // enabled.
  outline.outlineColor.Override({0, 0, 0, 0.01f});
  EXPECT_TRUE(outline.IsEnabledAndSupported());
  outline.enabled.Override(false);
  EXPECT_FALSE(outline.IsEnabledAndSupported());
}

// Records what the outline asks of the stack.
class RecordingContext : public engine::PostProcessRenderContext {
 public:
  int screenWidth() const override { return 1080; }
  int screenHeight() const override { return 1920; }
  engine::PropertySheet& GetPropertySheet(std::string_view shader) override {
    // One sheet is kept per shader name, and a repeated request returns the same one. References
    // into a std::map survive later insertions, so a sheet the renderer holds stays valid and can
    // be inspected after the render.
    return sheets.try_emplace(std::string(shader), std::string(shader)).first->second;
  }
  void BlitFullscreenTriangle(const engine::PropertySheet& sheet, int pass, bool clear) override {
    // Copies the shader name, so the record does not depend on the sheet afterwards.
    blits.push_back({sheet.shader(), pass, clear});
  }
  std::map<std::string, engine::PropertySheet> sheets;
  struct Blit {
    std::string shader;
    int pass;
    bool clear;
  };
  std::vector<Blit> blits;
};

TEST_F(PostProcessingTest, TheOutlineRendererScalesItsResolutionByTheScreen) {
  SobelOutline outline;
  outline.sobelResolution.Override(1.5f);
  outline.outlineColor.Override({0.1f, 0.2f, 0.3f, 1.0f});
  RecordingContext context;
  outline.Render(context);
  const engine::PropertySheet& sheet = context.sheets.at(SobelOutlineRenderer::kShader);
  // A resolution of 1.5 on the 1080 by 1920 context gives 1620 and 2880.
  EXPECT_FLOAT_EQ(sheet.floats().at("_ResX"), 1620.0f);
  EXPECT_FLOAT_EQ(sheet.floats().at("_ResY"), 2880.0f);
  EXPECT_EQ(sheet.colors().at("_Outline"), engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  // Must be an assertion that stops the test, since the lines below index the first blit.
  ASSERT_EQ(context.blits.size(), 1u);
  EXPECT_EQ(context.blits[0].shader, "Orvane/PostProcess/SobelOutline");
  EXPECT_EQ(context.blits[0].pass, 0);
  EXPECT_FALSE(context.blits[0].clear);
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
