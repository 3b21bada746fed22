#pragma once
// Timed touches for tool runs, one per line:
//   SECONDS press|move|release [X Y | @Name]   # comment
// SECONDS is real (unscaled) time since launch; X Y are screen pixels with y up; @Name is the
// centre of the first active UI object of that name; no place means the screen centre.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace app {

struct TouchScriptStep {
  enum class Action { Press, Move, Release };
  enum class Place { ScreenCentre, Point, Named };

  double seconds = 0.0;
  Action action = Action::Press;
  Place place = Place::ScreenCentre;
  engine::Vector2 point{};  // Place::Point
  std::string name;         // Place::Named, without the '@'
  int line = 0;             // where it came from, for messages
};

class TouchScript {
 public:
  // Parses a whole script. On a malformed line returns false and sets error to
  // "<source>:<line>: <reason>"; steps is then empty.
  static bool Parse(std::string_view text, std::string_view source, TouchScript& out, std::string& error);
  // Reads and parses a file; a missing file is an error like a malformed line, and so is a file
  // larger than kMaxBytes (a device such as /dev/zero never ends).
  static bool Load(const std::string& path, TouchScript& out, std::string& error);

  static constexpr size_t kMaxBytes = size_t{1} << 20;
  static constexpr size_t kMaxLineBytes = 4096;

  const std::vector<TouchScriptStep>& steps() const { return _steps; }
  // The text the steps were parsed from (a trace records it, so the run can be replayed).
  const std::string& text() const { return _text; }

 private:
  std::vector<TouchScriptStep> _steps;
  std::string _text;
};

const char* ToString(TouchScriptStep::Action action);

}  // namespace app
