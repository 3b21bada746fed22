/*
 * Decides whether a log line passes the current level and builds the text that goes to the
 * engine's log. The header's templates check IsEnabled, turn the message into text and call the
 * Write overload that takes a level; that one picks a word and an engine log type, and the other
 * overload adds the frame number and sends the line. The level sits in one WorldLocal slot that
 * SetLogLevel writes and IsEnabled reads.
 */
#include "marketing_sdk/core/sdk_log.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/core/world_local.h"

namespace Orvane::MarketingSDK::Core {
namespace {

struct Filter {
  Core::LogLevel level = Core::LogLevel::Error;
};
// Hands out a reference into the slot, so SetLogLevel can assign through it; until it does, the
// level is Error.
Core::LogLevel& Level() {
  static engine::WorldLocal<Filter> slot;
  return slot.Get().level;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::None: return "None";
    case LogLevel::Error: return "Error";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Info: return "Info";
    case LogLevel::Debug: return "Debug";
  }
  return "";
}

void SDKLog::SetLogLevel(Core::LogLevel level, bool /*force*/) { Level() = level; }

Core::LogLevel SDKLog::LogLevel() { return Level(); }

bool SDKLog::IsEnabled(Core::LogLevel level) {
  // None is ruled out separately, because the number comparison alone could let it pass.
  return level != Core::LogLevel::None && static_cast<int32_t>(Level()) >= static_cast<int32_t>(level);
}

void SDKLog::Exception(const std::exception& exception) {
  if (IsEnabled(Core::LogLevel::Error)) engine::Log::Exception(exception.what());
}

std::string SDKLog::FormatLine(std::string_view word, int64_t frame, std::string_view message,
                               std::string_view tag) {
  return fmt::format(fmt::runtime(LineFormat), MakerWord, word, frame, message, tag);
}

std::string_view SDKLog::FunctionName(const std::source_location& at) {
  std::string_view name = at.function_name();
  // Cut the parameter list (the first '(' outside of template arguments), then the qualifiers.
  int depth = 0;
  // For "void Foo::Bar(int)" the first '(' at depth 0 is at index 13, which leaves "void
  // Foo::Bar". A '(' inside template arguments, as in Foo<int (*)()>, is met at depth 1 and
  // skipped.
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (name[i] == '(' && depth == 0) {
      name = name.substr(0, i);
      break;
    }
  }
  // The set holds a colon and a space, and whichever comes last ends the qualifiers: in "void
  // Foo::Bar" that is index 9, so the name starts at 10.
  const size_t cut = name.find_last_of(": ");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

void SDKLog::Write(Core::LogLevel level, const std::string& message, std::string_view tag) {
  switch (level) {
    // Debug and Info share the engine's Info type, so only the word in the line tells them apart.
    case Core::LogLevel::Debug: return Write(DebugWord, engine::LogType::Info, message, tag);
    case Core::LogLevel::Info: return Write(InfoWord, engine::LogType::Info, message, tag);
    case Core::LogLevel::Warning: return Write(WarningWord, engine::LogType::Warning, message, tag);
    case Core::LogLevel::Error: return Write(ErrorWord, engine::LogType::Error, message, tag);
    case Core::LogLevel::None: return;
  }
}

void SDKLog::Write(std::string_view word, engine::LogType type, const std::string& message,
                   std::string_view tag) {
  engine::Log::Write(type, FormatLine(word, engine::Time::FrameCount(), message, tag));
}

}  // namespace Orvane::MarketingSDK::Core
