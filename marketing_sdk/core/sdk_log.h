#pragma once
// The SDK's levelled logger. Every line reads "[Orvane-LEVEL] [Fr:frame] message | tag". The level
// is compared first; the line (and the message's text form) is composed only when it is written.
// A call without a tag is tagged with the name of the calling function.
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/value.h"
#include "marketing_sdk/core/log_level.h"

namespace Orvane::MarketingSDK::Core {

class SDKLog {
 public:
  static constexpr std::string_view MakerWord = "Orvane";
  static constexpr std::string_view LineFormat = "[{0}-{1}] [Fr:{2}] {3} | {4}";
  static constexpr std::string_view DebugWord = "DEBUG";
  static constexpr std::string_view InfoWord = "INFO";
  static constexpr std::string_view WarningWord = "WARNING";
  static constexpr std::string_view ErrorWord = "ERROR";
  static constexpr std::string_view EditorWord = "EDITOR";

  // Stores the current level; force makes no difference.
  static void SetLogLevel(Core::LogLevel level, bool force = false);
  static Core::LogLevel LogLevel();
  // True when a line of this level would be written now.
  static bool IsEnabled(Core::LogLevel level);

  template <class M>
  static void Debug(const M& message, std::string_view tag) {
    Emit(Core::LogLevel::Debug, message, tag);
  }
  template <class M>
  static void Debug(const M& message, std::source_location at = std::source_location::current()) {
    if (IsEnabled(Core::LogLevel::Debug)) Emit(Core::LogLevel::Debug, message, FunctionName(at));
  }
  template <class M>
  static void Info(const M& message, std::string_view tag) {
    Emit(Core::LogLevel::Info, message, tag);
  }
  template <class M>
  static void Info(const M& message, std::source_location at = std::source_location::current()) {
    if (IsEnabled(Core::LogLevel::Info)) Emit(Core::LogLevel::Info, message, FunctionName(at));
  }
  template <class M>
  static void Warning(const M& message, std::string_view tag) {
    Emit(Core::LogLevel::Warning, message, tag);
  }
  template <class M>
  static void Warning(const M& message, std::source_location at = std::source_location::current()) {
    if (IsEnabled(Core::LogLevel::Warning)) Emit(Core::LogLevel::Warning, message, FunctionName(at));
  }
  template <class M>
  static void Error(const M& message, std::string_view tag) {
    Emit(Core::LogLevel::Error, message, tag);
  }
  template <class M>
  static void Error(const M& message, std::source_location at = std::source_location::current()) {
    if (IsEnabled(Core::LogLevel::Error)) Emit(Core::LogLevel::Error, message, FunctionName(at));
  }
  // Passes the exception's text on unformatted to the engine's exception log (level Error).
  static void Exception(const std::exception& exception);
  // Written at every level in development builds; compiled out of release builds.
  template <class M>
  static void Editor(const M& message, std::string_view tag) {
#ifndef NDEBUG
    Write(EditorWord, engine::LogType::Info, TextOf(message), tag);
#else
    (void)message;
    (void)tag;
#endif
  }
  template <class M>
  static void Editor(const M& message, std::source_location at = std::source_location::current()) {
    Editor(message, FunctionName(at));
  }

  // The line as written: [Orvane-word] [Fr:frame] message | tag.
  static std::string FormatLine(std::string_view word, int64_t frame, std::string_view message,
                                std::string_view tag);
  // "Bar" of "void Foo::Bar(int)": the bare name of a function signature.
  static std::string_view FunctionName(const std::source_location& at);

 private:
  template <class M>
  static void Emit(Core::LogLevel level, const M& message, std::string_view tag) {
    if (!IsEnabled(level)) return;
    Write(level, TextOf(message), tag);
  }
  template <class M>
  static std::string TextOf(const M& message) {
    if constexpr (std::is_convertible_v<const M&, std::string_view>) {
      return std::string(std::string_view(message));
    } else if constexpr (std::is_same_v<M, bool> || std::is_floating_point_v<M>) {
      return engine::ToInvariant(message);
    } else if constexpr (std::is_integral_v<M>) {
      return std::to_string(message);
    } else if constexpr (std::is_same_v<M, engine::Value>) {
      return engine::ToText(message);
    } else {
      return ToString(message);
    }
  }
  static void Write(Core::LogLevel level, const std::string& message, std::string_view tag);
  static void Write(std::string_view word, engine::LogType type, const std::string& message,
                    std::string_view tag);
};

}  // namespace Orvane::MarketingSDK::Core
