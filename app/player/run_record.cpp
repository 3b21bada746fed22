/*
 * Converts between a run's options and the JSON record that starts its trace. DescribeRun writes
 * the record and OptionsFromRun reads it back, so the two must agree on field names, types and the
 * meaning of null; a setting added to only one side would not reach the replay. Reading goes
 * through one JsonReader whose report counts the errors, and that count is checked after the last
 * field.
 */
#include "app/player/run_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/player/touch_script.h"
#include "engine/data/json_reader.h"
#include "engine/data/preference_store.h"

namespace app {
namespace {

constexpr size_t kMaxPreferences = 4096;
// Bounds the script's text and each string preference alike.
constexpr size_t kMaxText = TouchScript::kMaxBytes;

// Writes each preference as [key, type, value]. The type name keeps an int 1 and a float 1.0 apart
// when they are read back, and sorting the keys makes the list independent of the order in which
// the store returns them.
nlohmann::json Preferences(const engine::PreferenceStore& store) {
  std::vector<std::string> keys = store.Keys();
  std::sort(keys.begin(), keys.end());
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& key : keys) {
    const engine::PreferenceValue* value = store.Find(key);
    if (!value) continue;
    // The value holds one type at a time, so at most one of these three lines adds an entry.
    if (const auto* i = std::get_if<int32_t>(value)) list.push_back({key, "int", *i});
    if (const auto* f = std::get_if<float>(value)) list.push_back({key, "float", *f});
    if (const auto* s = std::get_if<std::string>(value)) list.push_back({key, "string", *s});
  }
  return list;
}

// Reverses one entry written by Preferences. The size is tested before parts is indexed, and
// nothing is added to startPreferences unless key, type and value were all read.
bool ReadPreference(const engine::JsonReader& entry, PlayerOptions& out) {
  const std::vector<engine::JsonReader> parts = entry.Elements(3);
  std::string key, type;
  if (parts.size() != 3 || !parts[0].Get(key, 1024) || !parts[1].Get(type, 16)) {
    entry.Error("must be [key, type, value]");
    return false;
  }
  if (type == "int") {
    int32_t v = 0;
    // The range is all of int32, so only numbers that do not fit the type are refused.
    if (!parts[2].Get(v, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}))
      return false;
    out.startPreferences.emplace_back(key, v);
  } else if (type == "float") {
    float v = 0;
    if (!parts[2].Get(v)) return false;
    out.startPreferences.emplace_back(key, v);
  } else if (type == "string") {
    std::string v;
    if (!parts[2].Get(v, kMaxText)) return false;
    out.startPreferences.emplace_back(key, v);
  } else {
    parts[1].Error("must be int, float or string");
    return false;
  }
  return true;
}

}  // namespace

nlohmann::json DescribeRun(const PlayerOptions& options, const TouchScript& script, int64_t clockTicks,
                           int64_t localOffsetSeconds, const engine::PreferenceStore& store) {
  // Null records that an option was not given, which differs from any value it could have; the
  // level and the script below use it the same way.
  nlohmann::json skill = nullptr;
  if (options.autoplaySkill) skill = *options.autoplaySkill;
  nlohmann::json level = nullptr;
  if (options.level) level = *options.level;
  nlohmann::json scriptText = nullptr;
  if (!script.steps().empty()) scriptText = script.text();
  // The seed is written even when the default was used, so the record does not depend on that
  // default staying the same.
  return {{"args", options.args},
          {"seed", options.seed.value_or(PlayerOptions::kDefaultSeed)},
          {"headless", options.headless},
          {"fixed_delta", options.FixedDelta()},
          {"fps", options.fps},
          {"frames", options.frames},
          {"seconds", options.seconds},
          {"scene", options.scene},
          {"level", level},
          {"marketing_settings", options.marketingSettings},
          {"autoplay", options.autoplay},
          {"autoplay_skill", skill},
          {"autoplay_reaction", options.autoplayReaction},
          {"script", scriptText},
          {"clock", {{"utc_ticks", clockTicks}, {"local_offset", localOffsetSeconds}}},
          {"prefs", Preferences(store)}};
}

bool OptionsFromRun(const nlohmann::json& run, PlayerOptions& out, std::string& error) {
  if (!run.is_object() || run.value("type", "") != "run") {
    error = "its first line is no run record (traces of this build start with one)";
    return false;
  }
  const engine::JsonReader r(run, "run");
  // Fields are gathered in a local object and moved to out at the very end, so a failure leaves
  // the caller's options unchanged.
  PlayerOptions o;
  // Starts as false so that a record without this field is refused along with those of windowed
  // runs.
  bool headless = false;
  r.Read("headless", headless);
  if (!headless) {
    error = "the run had a window and frames of measured length; only headless runs replay exactly";
    return false;
  }
  o.headless = true;
  // Read as 64 bits so that the range check sees a negative or too large seed before it is
  // narrowed to 32 bits.
  int64_t seed = PlayerOptions::kDefaultSeed;
  if (r.Read("seed", seed, engine::IntRange{0, std::numeric_limits<uint32_t>::max()}))
    o.seed = static_cast<uint32_t>(seed);
  r.Read("args", o.args, 256);
  r.Read("fps", o.fps, engine::IntRange{0, 1000});
  r.Read("frames", o.frames, engine::IntRange{0, PlayerOptions::kMaxFrames});
  r.Read("seconds", o.seconds, engine::FloatRange{0.0, PlayerOptions::kMaxSeconds});
  r.Read("scene", o.scene, 64);
  if (const engine::JsonReader level = r.Field("level"); !level.IsMissing()) {
    int32_t id = 1;
    // The level is set only when a number in range was read; the initial 1 never reaches the
    // options by itself.
    if (level.Get(id, engine::IntRange{1, 1000000})) o.level = id;
  }
  r.Read("marketing_settings", o.marketingSettings, 256);
  r.Read("autoplay", o.autoplay);
  if (const engine::JsonReader skill = r.Field("autoplay_skill"); !skill.IsMissing()) {
    double p = 1.0;
    if (skill.Get(p, engine::JsonRange::kUnit)) o.autoplaySkill = p;
  }
  r.Read("autoplay_reaction", o.autoplayReaction, engine::FloatRange{0.0, PlayerOptions::kMaxReaction});
  if (const engine::JsonReader script = r.Field("script"); !script.IsMissing()) {
    std::string text;
    if (script.Get(text, kMaxText)) o.scriptText = std::move(text);
  }
  const engine::JsonReader clock = r.Field("clock").Object();
  int64_t ticks = 0, offset = 0;
  // Half of the int64 range leaves room to add elapsed time and a local offset without overflow.
  if (clock.Read("utc_ticks", ticks, engine::IntRange{0, std::numeric_limits<int64_t>::max() / 2}))
    o.clockStart = ticks;
  // In seconds, up to one day either side of UTC.
  clock.Read("local_offset", offset, engine::IntRange{-86400, 86400});
  o.clockOffset = offset;
  // The result of ReadPreference can be ignored because the error count below decides.
  for (const engine::JsonReader& entry : r.Field("prefs").Elements(kMaxPreferences)) ReadPreference(entry, o);
  // Checked after all the reads, so one attempt reports every damaged field it meets instead of
  // stopping at the first.
  if (r.report().errors > 0) {
    error = fmt::format("its run record is damaged ({} fields could not be read, named above)",
                        r.report().errors);
    return false;
  }
  if (o.scene != "Main" && o.scene != "Gallery") {
    error = "its run record names no scene of this build";
    return false;
  }
  // With neither a frame nor a time limit recorded, the default frame count gives the replay an
  // end.
  if (o.frames == 0 && o.seconds == 0) o.frames = PlayerOptions::kHeadlessDefaultFrames;
  // The replay starts from the recorded preferences in memory and so keeps away from the user's
  // stored ones.
  o.memoryStore = true;
  out = std::move(o);
  return true;
}

}  // namespace app
