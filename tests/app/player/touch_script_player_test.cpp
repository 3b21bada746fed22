/*
 * Plays a parsed touch script against a fake screen and a fake touch output, and checks which
 * touches go out at which time. The player asks the locator where a step's place is and passes the
 * touch to the recorder, which keeps it as text. Step takes the time since the start and not the
 * time since the last call, so the test calls it with rising values.
 */
#include "app/player/touch_script_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/world_test.h"

namespace app {
namespace {

// Knows a single object; another name gives nullopt, which is how the test reaches the step with a
// missing object.
class Locator : public ScreenLocator {
 public:
  std::optional<engine::Vector2> ObjectCentre(std::string_view name) const override {
    if (name == "StartButton") return engine::Vector2(100, 200);
    return std::nullopt;
  }
  engine::Vector2 ScreenCentre() const override { return {540, 960}; }
};

class Recorder : public TouchOutput {
 public:
  void Press(engine::Vector2 p) override { Add("press", p); }
  void Move(engine::Vector2 p) override { Add("move", p); }
  void Release(engine::Vector2 p) override { Add("release", p); }
  void Add(const char* what, engine::Vector2 p) {
    log.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  }
  std::vector<std::string> log;
};

class TouchScriptPlayerTest : public engine::testing::WorldTest {};

TEST_F(TouchScriptPlayerTest, SendsDueStepsInOrderAtTheirPlaces) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(
      TouchScript::Parse("0.5 press @StartButton\n0.5 release @StartButton\n1 press\n1.2 move 10 20\n"
                         "2 release @Gone\n2 release\n",
                         "s", script, error));
  Locator locator;
  Recorder out;
  TouchScriptPlayer player(script, locator, out);
  player.Step(0.49);
  EXPECT_TRUE(out.log.empty());
  // A step is due at its exact time, and steps with the same time go out in script order.
  player.Step(0.5);
  EXPECT_EQ(out.log, (std::vector<std::string>{"press 100,200", "release 100,200"}));
  // The jump from 0.5 to 1.25 passes the steps at 1 and 1.2, and one call sends both.
  player.Step(1.25);
  EXPECT_EQ(out.log.size(), 4u);
  EXPECT_EQ(out.log[2], "press 540,960");
  EXPECT_EQ(out.log[3], "move 10,20");
  EXPECT_FALSE(player.finished());
  // Two steps are due at 2: the one naming Gone is logged and dropped, the next is still sent. Six
  // steps thus make five touches, and the dropped one does not keep the script from finishing.
  player.Step(3);
  EXPECT_EQ(out.log.back(), "release 540,960");
  EXPECT_EQ(out.log.size(), 5u) << "the step naming a missing object is skipped";
  EXPECT_TRUE(log().ContainsSubstring("line 5: no active object named Gone"));
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace app
