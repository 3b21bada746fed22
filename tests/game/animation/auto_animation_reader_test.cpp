/*
 * Feeds short JSON texts to the AutoAnimation reader and checks the component's members and the
 * log. Two tests read into a component that belongs to no object, so that only the reader acts on
 * it. The last one goes through AddAutoAnimations, which looks up each target by its path in a
 * small hierarchy. A bad value has to leave its member at the default and log the field's name.
 */
#include "game/animation/auto_animation_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/animation/auto_animation.h"
#include "tests/support/world_test.h"

namespace {

using nlohmann::json;

class AutoAnimationReaderTest : public engine::testing::WorldTest {
 protected:
  // Read into a detached component (its hooks never run).
  std::unique_ptr<AutoAnimation> Read(const char* text) {
    // The document dies when Read returns while the component lives on, so nothing the reader
    // stores may point into it.
    const json data = json::parse(text);
    auto animation = std::make_unique<AutoAnimation>();
    // The name passed here opens the logged messages; the out-of-range test searches for it.
    ReadFields(engine::JsonReader(data, "ambient.json"), *animation);
    return animation;
  }
};

TEST_F(AutoAnimationReaderTest, FieldsAreTheComponentsMembersAndCurvesSwitchTheirAxesOn) {
  const auto owned = Read(R"({
    "startTime": "OnEnableDelayed", "startDelay": 0.25, "loop": true, "pingpong": true, "additiveLoop": true,
    "applyRootMotion": true, "speed": -0.5, "speedMultiplier": 2, "isEnabled": false,
    "position": {"y": {"keys": [[0, 0], [1, 1]]}},
    "rotation": {"local": true, "x": {"keys": [[0, 5]]}, "xEnabled": false, "z": {"keys": [[0, 1]]}},
    "scale": {"allAnim": {"keys": [[0, 1], [1, 2]]}}})");
  const AutoAnimation& a = *owned;
  EXPECT_EQ(a.startTime, AutoAnimation::StartTime::OnEnableDelayed);
  EXPECT_EQ(a.startDelay, 0.25f);
  EXPECT_TRUE(a.loop && a.pingpong && a.additiveLoop && a.applyRootMotion);
  EXPECT_EQ(a.speed, -0.5f);
  EXPECT_EQ(a.speedMultiplier, 2.0f);
  EXPECT_FALSE(a.isEnabled);
  EXPECT_TRUE(a.position.yEnabled);
  EXPECT_FALSE(a.position.xEnabled || a.position.zEnabled || a.position.all);
  EXPECT_EQ(a.position.y.Evaluate(0.5f), 0.5f);
  EXPECT_TRUE(a.rotation.local);
  EXPECT_FALSE(a.rotation.xEnabled) << "the explicit flag wins over the curve";
  EXPECT_TRUE(a.rotation.zEnabled);
  EXPECT_TRUE(a.scale.all);
  // The single allAnim curve switches all on and drives the three axes together: its key at time 1
  // is 2, giving (2, 2, 2).
  EXPECT_EQ(a.scale.Evaluate(1.0f), engine::Vector3(2.0f));
  EXPECT_TRUE(log().entries.empty());
}

TEST_F(AutoAnimationReaderTest, ValuesOutOfRangeKeepTheDefaultAndNameTheField) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;
  };
  // One bad field per case: two numbers and a delay out of range, an unknown start name, a number
  // for a flag and an array for a channel.
  const Case cases[] = {
      {"speed", R"({"speed": 1e6})", "'speed'"},
      {"multiplier", R"({"speedMultiplier": -500})", "'speedMultiplier'"},
      {"delay", R"({"startDelay": -1})", "'startDelay'"},
      {"start", R"({"startTime": "Later"})", "'startTime'"},
      {"flag", R"({"loop": 1})", "'loop'"},
      {"channel", R"({"scale": [1, 2]})", "'scale'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from an earlier case could satisfy the check below.
    log().Clear();
    const auto owned = Read(c.text);
    const AutoAnimation& a = *owned;
    EXPECT_EQ(a.speed, 1.0f);
    EXPECT_EQ(a.speedMultiplier, 1.0f);
    EXPECT_EQ(a.startDelay, 0.0f);
    EXPECT_EQ(a.startTime, AutoAnimation::StartTime::Default);
    EXPECT_FALSE(a.loop);
    EXPECT_TRUE(log().ContainsSubstring(std::string("ambient.json: field ") + c.field));
  }
}

TEST_F(AutoAnimationReaderTest, AddAutoAnimationsPlacesEachOnTheObjectAtItsPath) {
  engine::GameObject* root = world().CreateObject("Flag");
  engine::GameObject* cloth = world().CreateObject("Cloth", world().CreateObject("Pole", root));
  // An entry without a path means the root itself. The third names a child that does not exist, so
  // it is skipped and reported with its index, 2 counted from zero.
  const json data = json::parse(R"({"autoAnimations": [
      {"loop": true, "speed": 2},
      {"path": "Pole/Cloth", "startTime": "OnEnable"},
      {"path": "Pole/Sail"}]})");
  {
    // Holds the creation hooks back until the block ends, when the components have all their
    // fields.
    engine::BuildScope scope(world());
    AddAutoAnimations(*root, data);
  }
  ASSERT_NE(root->GetComponent<AutoAnimation>(), nullptr);
  EXPECT_EQ(root->GetComponent<AutoAnimation>()->speed, 2.0f);
  ASSERT_NE(cloth->GetComponent<AutoAnimation>(), nullptr);
  EXPECT_EQ(cloth->GetComponent<AutoAnimation>()->startTime, AutoAnimation::StartTime::OnEnable);
  EXPECT_TRUE(log().ContainsSubstring("field 'autoAnimations[2].path': names no object"));
  AddAutoAnimations(*root, json::object());  // none asked for: nothing added
  EXPECT_EQ(root->GetComponents<AutoAnimation>().size(), 1u);
}

}  // namespace
