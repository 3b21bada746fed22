/*
 * Checks how the settings record is read from JSON: defaults for absent fields, enumerations by
 * name or number, a named error for a bad field, and rejection of a document that is not a
 * settings record. No recorder is made, as the settings are fetched through a static call that
 * loads on demand and then keeps the result. A test that rewrites the file after a successful load
 * must therefore drop that result first. One test reads the shipped assets instead of the
 * fixture's temporary folder.
 */
#include "video_recording/video_recording_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/data/resources.h"
#include "tests/support/source_tree.h"
#include "tests/video_recording/recorder_fixture.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using nlohmann::json;
using SettingsTest = RecorderTest;

TEST_F(SettingsTest, AbsentFieldsKeepTheDefaults) {
  // The fixture still supplies the type and the resource paths, so only the plain fields are
  // absent.
  WriteSettings(json::object());
  const VideoRecordingSettings* s = CreativeVideoRecording::Settings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->tagLineText, "Tag Line Text");
  EXPECT_EQ(s->pointerVisualStyle, PointerStyle::HandCartoonSkin);
  EXPECT_EQ(s->pointerClickStyle, ClickStyle::Scale);
  EXPECT_EQ(s->pointerVisualSize, 256);
  EXPECT_FLOAT_EQ(s->sobelOutlineResolution, 1.5f);
  EXPECT_FLOAT_EQ(s->endCardShowTime, 10.0f);
  EXPECT_FLOAT_EQ(s->endCardBackgroundColor.a, 0.45f);
  EXPECT_EQ(s->endCardPlayButtonText, "PLAY NOW!");
  EXPECT_EQ(s->motionBlurShutterAngle, 270);
  // Every feature is off unless a record turns it on.
  EXPECT_FALSE(s->enableTagLine || s->enablePointerVisual || s->enablePostProcessing || s->enableEndCard ||
               s->enableAudioPlayer || s->hideGameUI);
}

TEST_F(SettingsTest, EnumerationsReadByNameOrNumberAndKeepValuesOutsideTheirRange) {
  WriteSettings(
      {{"pointerVisualStyle", "HandRealisticWoman"}, {"tagLineFont", 7}, {"audioPlayerMusic", "Happy_1"}});
  const VideoRecordingSettings* s = CreativeVideoRecording::Settings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->pointerVisualStyle, PointerStyle::HandRealisticWoman);
  // A number outside the enumeration is stored as it came and not replaced here. Code that uses
  // the value has to handle it, as the tag line does by falling back to Arial.
  EXPECT_EQ(static_cast<int>(s->tagLineFont), 7);
  EXPECT_EQ(s->audioPlayerMusic, MusicClip::Happy_1);
}

TEST_F(SettingsTest, TheShippedRecordLoads) {
  // Moves the root away from the fixture's folder, and must come before the first Settings call,
  // which would otherwise load and keep another record.
  engine::Resources::SetRoot(engine::testing::AssetsDir());
  const VideoRecordingSettings* s = CreativeVideoRecording::Settings();
  // On failure the last log entry is printed, as it is the likeliest to say why the load failed.
  ASSERT_NE(s, nullptr) << (log().entries.empty() ? "" : log().entries.back().text);
  EXPECT_TRUE(s->enablePointerVisual);
  EXPECT_FALSE(s->audioPlayerSettings.musicClips.empty());
  for (const std::string& name :
       {s->tagLineSettings.tagLineWidgetPrefab, s->pointerVisualSettings.pointerVisualWidgetPrefab,
        s->postProcessingSettings.postProcessVolumePrefab, s->endCardSettings.standardEndCardWidget})
    EXPECT_TRUE(engine::Resources::Exists(name)) << name;
  // Every clip is a shipped sound, and each music track is named after a music value.
  for (const auto* list : {&s->audioPlayerSettings.audioClips, &s->audioPlayerSettings.musicClips})
    for (const std::string& clip : *list) EXPECT_TRUE(engine::Resources::Exists(clip + ".wav")) << clip;
  for (const std::string& track : s->audioPlayerSettings.musicClips) {
    // Keeps what follows the last slash, so "Music/Happy_1" gives "Happy_1". With no slash, npos +
    // 1 wraps to 0 and the whole string is kept.
    const std::string name = track.substr(track.find_last_of('/') + 1);
    bool named = false;
    // Counts up from 1 until a value has no name, so it relies on the named values being
    // consecutive. A gap would hide the ones after it.
    for (int i = 1; !ToString(static_cast<MusicClip>(i)).empty(); ++i)
      named = named || ToString(static_cast<MusicClip>(i)) == name;
    EXPECT_TRUE(named) << track;
  }
  // The chosen track must also be in the list of clips, under the path built from its enumeration
  // name.
  EXPECT_NE(std::find(s->audioPlayerSettings.musicClips.begin(), s->audioPlayerSettings.musicClips.end(),
                      "VideoRecording/Music/" + std::string(ToString(s->audioPlayerMusic))),
            s->audioPlayerSettings.musicClips.end());
}

// Each bad record leaves the cache empty and names the field at fault.
// A field at fault is named with the file and keeps its default; the rest of the record loads.
TEST_F(SettingsTest, BadFieldsAreNamedAndKeepTheirDefaults) {
  using S = VideoRecordingSettings;
  // A default-made record to compare against, so the cases do not repeat the default values.
  const S d;
  // Each case gives the bad input, the field path expected in the log and a check of what was
  // kept. The inputs cover wrong types, values out of range, such as 1e39, which is too large for
  // a float, and unknown names. A bad list entry is dropped and its neighbours stay: {1, "Clip"}
  // loads as just "Clip".
  const struct {
    json fields;
    const char* field;
    std::function<bool(const S&)> kept;
  } cases[] = {
      {{{"pointerVisualSize", 0}},
       "pointerVisualSize",
       [&](const S& s) { return s.pointerVisualSize == d.pointerVisualSize; }},
      {{{"pointerVisualSize", 2.5}},
       "pointerVisualSize",
       [&](const S& s) { return s.pointerVisualSize == d.pointerVisualSize; }},
      {{{"vignetteIntensity", 1e39}},
       "vignetteIntensity",
       [&](const S& s) { return s.vignetteIntensity == d.vignetteIntensity; }},
      {{{"colorGradingSaturation", -101}},
       "colorGradingSaturation",
       [&](const S& s) { return s.colorGradingSaturation == d.colorGradingSaturation; }},
      {{{"endCardShowTime", "10"}},
       "endCardShowTime",
       [&](const S& s) { return s.endCardShowTime == d.endCardShowTime; }},
      {{{"tagLineTextColor", {2, 0, 0, 1}}},
       "tagLineTextColor[0]",
       [&](const S& s) { return s.tagLineTextColor == d.tagLineTextColor; }},
      {{{"pointerVisualMode", "Sideways"}},
       "pointerVisualMode",
       [&](const S& s) { return s.pointerVisualMode == d.pointerVisualMode; }},
      {{{"audioPlayerSettings", {{"audioClips", {1, "Clip"}}}}},
       "audioPlayerSettings.audioClips[0]",
       [&](const S& s) { return s.audioPlayerSettings.audioClips == std::vector<std::string>{"Clip"}; }},
      {{{"enableTagLine", 1}},
       "enableTagLine",
       [&](const S& s) { return s.enableTagLine == d.enableTagLine; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    // Cleared for every case, so that the error count at the end belongs to this one alone.
    log().Clear();
    json fields = c.fields;
    // A good field next to the bad one shows that reading carries on past the error.
    fields["tagLineText"] = "Still read";
    WriteSettings(fields);
    // The name does not change, but setting it drops the settings kept from the previous case.
    // Without this the loop would go on checking the first record.
    CreativeVideoRecording::SetSettingsFileName(
        std::string(CreativeVideoRecording::kDefaultSettingsFileName));
    const S* s = CreativeVideoRecording::Settings();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(c.kept(*s));
    EXPECT_EQ(s->tagLineText, "Still read");
    EXPECT_TRUE(log().ContainsSubstring(std::string("VideoRecordingSettings.json: field '") + c.field + "'"));
    // Exactly one error, so the fault is neither reported twice nor accompanied by complaints
    // about other fields.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  }
}

TEST_F(SettingsTest, AResourceOfAnotherTypeLeavesTheCacheEmpty) {
  Write("VideoRecordingSettings.json", {{"type", "MarketingSettings"}, {"enableTagLine", true}});
  // Write only puts the file down, so the cached document has to be dropped by hand here;
  // WriteSettings does this itself.
  engine::Resources::SetRoot(_root);
  EXPECT_EQ(CreativeVideoRecording::Settings(), nullptr);
  // Valid JSON, but an array at the top where an object is needed.
  Write("VideoRecordingSettings.json", json::array({1, 2}));
  engine::Resources::SetRoot(_root);
  EXPECT_EQ(CreativeVideoRecording::Settings(), nullptr);
  // Once a good record is there it is loaded and kept.
  WriteSettings({{"tagLineText", "Run!"}});
  ASSERT_NE(CreativeVideoRecording::Settings(), nullptr);
  // This also resets the resources root, yet the old text is still returned, so the loaded
  // settings are held apart from the resource cache.
  WriteSettings({{"tagLineText", "Changed on disk"}});
  EXPECT_EQ(CreativeVideoRecording::Settings()->tagLineText, "Run!");
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
