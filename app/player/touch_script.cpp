/*
 * Turns script text into timed touch steps, or into one error message. Load() reads a bounded
 * amount of a file and hands it to Parse(), which cuts lines, drops comments, splits words and
 * lets ParseStep() fill a step from them. The first bad line ends the parse and empties the steps,
 * so a caller gets the steps of the whole script or none.
 */
#include "app/player/touch_script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"

namespace app {
namespace {

// Carriage returns count as blanks, so files with Windows line ends parse alike. The result holds
// no empty word, and its views point into the caller's text.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string Quote(std::string_view word) { return engine::ShortName(word); }

// Locale-free and whole-word: "1.5x" and "nan" are not numbers here.
bool ParseNumber(std::string_view word, double& out) {
  // from_chars() accepts a minus sign but no plus sign.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars() stops without error before the x of "1.5x" and reads "inf" as a number, so
  // success alone is not enough.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool ParseAction(std::string_view word, TouchScriptStep::Action& out) {
  using A = TouchScriptStep::Action;
  // Comparing with ToString() keeps accepted and printed words the same; "Press" with a capital
  // does not match.
  for (A a : {A::Press, A::Move, A::Release}) {
    if (word == ToString(a)) {
      out = a;
      return true;
    }
  }
  return false;
}

// Fills step from the words of one line; returns the reason when the line is malformed.
std::string ParseStep(const std::vector<std::string_view>& words, TouchScriptStep& step) {
  // Parse() skips lines without words, so words[0] exists.
  if (!ParseNumber(words[0], step.seconds) || step.seconds < 0)
    return fmt::format("'{}' is not a time in seconds (a number, 0 or more)", Quote(words[0]));
  if (words.size() < 2) return "missing action (press, move or release)";
  if (!ParseAction(words[1], step.action))
    return fmt::format("unknown action '{}' (press, move or release)", Quote(words[1]));
  // With no place given, the step keeps its default, the screen centre.
  if (words.size() == 2) return {};
  // Names are single words: "@Play Button" fails at "Button".
  if (words[2].front() == '@') {
    if (words.size() > 3) return fmt::format("unexpected '{}' after {}", Quote(words[3]), Quote(words[2]));
    if (words[2].size() == 1) return "'@' needs an object name";
    step.place = TouchScriptStep::Place::Named;
    step.name = std::string(words[2].substr(1));
    return {};
  }
  if (words.size() < 4) return fmt::format("a point needs X and Y, got only '{}'", Quote(words[2]));
  if (words.size() > 4) return fmt::format("unexpected '{}' after the point", Quote(words[4]));
  double x = 0, y = 0;
  if (!ParseNumber(words[2], x)) return fmt::format("'{}' is not a pixel coordinate", Quote(words[2]));
  if (!ParseNumber(words[3], y)) return fmt::format("'{}' is not a pixel coordinate", Quote(words[3]));
  step.place = TouchScriptStep::Place::Point;
  step.point = {static_cast<float>(x), static_cast<float>(y)};
  return {};
}

}  // namespace

const char* ToString(TouchScriptStep::Action action) {
  switch (action) {
    case TouchScriptStep::Action::Press: return "press";
    case TouchScriptStep::Action::Move: return "move";
    case TouchScriptStep::Action::Release: return "release";
  }
  return "?";
}

bool TouchScript::Parse(std::string_view text, std::string_view source, TouchScript& out,
                        std::string& error) {
  out._steps.clear();
  out._text.clear();
  int lineNumber = 0;
  size_t pos = 0;
  // The <= lets the end of the text after a final newline count as one more blank line, which is
  // skipped. For "0 press\n", pos goes 0, 8, 9 and the loop ends.
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Measured before the comment is cut off, so a long comment counts too.
    if (line.size() > TouchScript::kMaxLineBytes) {
      error = fmt::format("{}:{}: the line is longer than {} bytes", source, lineNumber,
                          TouchScript::kMaxLineBytes);
      out._steps.clear();
      return false;
    }
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) continue;
    TouchScriptStep step;
    step.line = lineNumber;
    std::string reason = ParseStep(words, step);
    // Steps run in file order against a clock that only goes forward.
    if (reason.empty() && !out._steps.empty() && step.seconds < out._steps.back().seconds)
      reason = fmt::format("time {} is earlier than the line before ({})", Quote(words[0]),
                           out._steps.back().seconds);
    // Equal times pass: "1 press" followed by "1 release" keeps file order.
    if (!reason.empty()) {
      error = fmt::format("{}:{}: {}", source, lineNumber, reason);
      out._steps.clear();
      return false;
    }
    out._steps.push_back(std::move(step));
  }
  out._text = text;
  return true;
}

bool TouchScript::Load(const std::string& path, TouchScript& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("{}: cannot read the script", path);
    out._steps.clear();
    return false;
  }
  // One byte above the limit is requested, so a file of exactly 1 MiB passes and a larger one is
  // noticed without being read to its end.
  std::string text(kMaxBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail bit; gcount() still tells how many bytes
  // arrived.
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxBytes) {
    error = fmt::format("{}: the script is larger than {} MiB", path, kMaxBytes >> 20);
    out._steps.clear();
    return false;
  }
  return Parse(text, path, out, error);
}

}  // namespace app
