/*
 * Feeds short JSON texts to ReadAnimationCurve and compares the curve, the return value and the
 * log with what is expected. The fixture parses a text into its data member and hands the reader
 * the "curve" field of it. The tests separate two outcomes: a curve object with bad parts is still
 * read, with errors in the log, while a missing or non-object curve returns false.
 */
#include "engine/data/animation_curve_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/world_test.h"

namespace engine {
namespace {

class AnimationCurveReaderTest : public testing::WorldTest {
 protected:
  // The document goes into a member, not a local, so it outlives the JsonReader built on it. Each
  // call replaces the previous document.
  bool Read(const char* text, AnimationCurve& out) {
    data = nlohmann::json::parse(text);
    return ReadAnimationCurve(JsonReader(data, "flag.json").Field("curve"), out);
  }
  nlohmann::json data;
};

TEST_F(AnimationCurveReaderTest, KeysAsListsOrObjectsWithWrapModes) {
  AnimationCurve curve;
  // The keys come in the order 1, 0, 0.5 to show the sorting. Tangents that are not given become
  // 0, as in [1, 4], which reads as {1, 4, 0, 0}.
  ASSERT_TRUE(
      Read(R"({"curve": {"keys": [[1, 4], {"time": 0, "value": 2, "outTangent": 0.5}, [0.5, 3, 1, -1]],
                                  "postWrapMode": "PingPong"}})",
           curve));
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[0], (Keyframe{0, 2, 0, 0.5f}));  // sorted by time
  EXPECT_EQ(curve.keys()[1], (Keyframe{0.5f, 3, 1, -1}));
  EXPECT_EQ(curve.keys()[2], (Keyframe{1, 4, 0, 0}));
  EXPECT_EQ(curve.preWrapMode, CurveWrapMode::Clamp);
  EXPECT_EQ(curve.postWrapMode, CurveWrapMode::PingPong);
  EXPECT_TRUE(log().entries.empty());
}

TEST_F(AnimationCurveReaderTest, BadKeysAreLeftOutWithAnErrorNamingTheField) {
  struct Case {
    const char* name;
    const char* text;
    // The number of keys that remain once the bad ones are dropped.
    int keys;
    const char* error;
  };
  const Case cases[] = {
      {"one number", R"({"curve": {"keys": [[0, 1], [2]]}})", 1,
       "field 'curve.keys[1]': a key needs a time and a value"},
      {"a text", R"({"curve": {"keys": ["0, 1", [1, 1]]}})", 1, "field 'curve.keys[0]'"},
      {"a time far out", R"({"curve": {"keys": [[1e9, 1]]}})", 0, "field 'curve.keys[0][0]'"},
      {"an object without value", R"({"curve": {"keys": [{"time": 1}]}})", 0,
       "a key needs a time and a value"},
      {"an unknown wrap", R"({"curve": {"keys": [[0, 1]], "preWrapMode": "Bounce"}})", 1,
       "curve.preWrapMode"},
      {"keys not a list", R"({"curve": {"keys": 3}})", 0, "curve.keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    AnimationCurve curve;
    // True even when no key is left: a bad part costs only itself, not the curve.
    EXPECT_TRUE(Read(c.text, curve));
    EXPECT_EQ(curve.length(), c.keys);
    EXPECT_TRUE(log().ContainsSubstring(c.error));
    EXPECT_TRUE(log().ContainsSubstring("flag.json"));
  }
}

TEST_F(AnimationCurveReaderTest, AMissingCurveKeepsTheOldOneAndTooManyKeysAreCut) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_FALSE(Read(R"({"other": 1})", curve));
  EXPECT_EQ(curve, AnimationCurve::Linear(0, 0, 1, 1));
  EXPECT_FALSE(Read(R"({"curve": [1, 2]})", curve));
  EXPECT_TRUE(log().ContainsSubstring("a curve must be an object"));
  nlohmann::json keys = nlohmann::json::array();
  // A pair of numbers becomes the list [i, i], the short form of a key, so 300 keys go in and
  // kMaxCurveKeys remain.
  for (int i = 0; i < 300; ++i) keys.push_back({i, i});
  data = {{"curve", {{"keys", keys}}}};
  ASSERT_TRUE(ReadAnimationCurve(JsonReader(data, "many.json").Field("curve"), curve));
  EXPECT_EQ(curve.length(), static_cast<int>(kMaxCurveKeys));
}

}  // namespace
}  // namespace engine
