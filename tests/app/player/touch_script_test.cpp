/*
 * Checks how touch script text turns into a list of timed steps, and which message comes back when
 * it cannot. Text goes through Parse and files through Load; both return success as a bool and
 * fill a script and an error string that the caller owns. Messages start with the source name the
 * caller gave, then the line number where a single line is at fault, and the tests compare them
 * whole, so a reworded message fails here.
 */
#include "app/player/touch_script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Action = TouchScriptStep::Action;
using Place = TouchScriptStep::Place;

TEST(TouchScript, ParsesActionsPlacesAndComments) {
  // Six lines give four steps: the comment line and the blank one are dropped, while leading
  // spaces, a tab, a trailing comment and a CRLF end must not disturb the others.
  const char* text =
      "# warm-up\n"
      "\n"
      "3.5 press @StartButton\n"
      "  4 move 270 480.5   # drag up\r\n"
      "4.25\trelease\n"
      "+5 press -10 1e2\n";
  TouchScript script;
  std::string error;
  ASSERT_TRUE(TouchScript::Parse(text, "t.txt", script, error)) << error;
  const auto& s = script.steps();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].seconds, 3.5);
  EXPECT_EQ(s[0].action, Action::Press);
  EXPECT_EQ(s[0].place, Place::Named);
  EXPECT_EQ(s[0].name, "StartButton");
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].action, Action::Move);
  EXPECT_EQ(s[1].place, Place::Point);
  EXPECT_EQ(s[1].point, engine::Vector2(270.0f, 480.5f));
  EXPECT_EQ(s[2].action, Action::Release);
  // A release with no place written gets the screen centre.
  EXPECT_EQ(s[2].place, Place::ScreenCentre);
  EXPECT_EQ(s[3].point, engine::Vector2(-10.0f, 100.0f));
}

TEST(TouchScript, MalformedLineNamesItsLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"unknown action", "1 press\n2 presss\n", "s:2: unknown action 'presss' (press, move or release)"},
      {"missing action", "\n\n1.5\n", "s:3: missing action (press, move or release)"},
      {"time not a number", "soon press\n", "s:1: 'soon' is not a time in seconds (a number, 0 or more)"},
      {"time with junk", "1.5s press\n", "s:1: '1.5s' is not a time in seconds (a number, 0 or more)"},
      {"negative time", "-1 press\n", "s:1: '-1' is not a time in seconds (a number, 0 or more)"},
      {"nan time", "nan press\n", "s:1: 'nan' is not a time in seconds (a number, 0 or more)"},
      {"lone x", "1 press 10\n", "s:1: a point needs X and Y, got only '10'"},
      {"bad y", "1 press 10 up\n", "s:1: 'up' is not a pixel coordinate"},
      {"extra after point", "1 press 1 2 3\n", "s:1: unexpected '3' after the point"},
      {"extra after name", "1 press @A B\n", "s:1: unexpected 'B' after @A"},
      {"empty name", "1 press @\n", "s:1: '@' needs an object name"},
      {"time goes back", "2 press\n1 release\n", "s:2: time 1 is earlier than the line before (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchScript script;
    std::string error;
    EXPECT_FALSE(TouchScript::Parse(c.text, "s", script, error));
    EXPECT_EQ(error, c.error);
    // No steps remain even when earlier lines were valid, as with "1 press" before the bad second
    // line.
    EXPECT_TRUE(script.steps().empty());
  }
}

// A device that never ends, a huge file or a huge line is refused with a clear error, and no
// message echoes a huge word whole.
TEST(TouchScript, OversizedInputIsRefusedAndNeverEchoedWhole) {
  TouchScript script;
  std::string error;
  // The limit must stop the read itself, since a check made after the end of the input would never
  // be reached.
  EXPECT_FALSE(TouchScript::Load("/dev/zero", script, error));
  EXPECT_EQ(error, "/dev/zero: the script is larger than 1 MiB");

  const std::string longLine = "1 press @" + std::string(TouchScript::kMaxLineBytes, 'A');
  EXPECT_FALSE(TouchScript::Parse("0 press\n" + longLine, "s", script, error));
  EXPECT_EQ(error, "s:2: the line is longer than 4096 bytes");

  // 3000 bytes are within the line limit, so the word gets as far as the time check.
  const std::string longWord(3000, 'x');
  EXPECT_FALSE(TouchScript::Parse(longWord + " press", "s", script, error));
  EXPECT_EQ(error, "s:1: '" + std::string(40, 'x') + "…' is not a time in seconds (a number, 0 or more)");
}

TEST(TouchScript, MissingFileIsAnError) {
  TouchScript script;
  std::string error;
  EXPECT_FALSE(TouchScript::Load("/nonexistent/touches.txt", script, error));
  EXPECT_EQ(error, "/nonexistent/touches.txt: cannot read the script");
}

}  // namespace
}  // namespace app
