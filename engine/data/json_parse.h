#pragma once
// Parsing authored JSON text. Nesting is capped (a deep document would overflow the stack of
// whoever copies or walks it), numbers beyond double range are an error, and a failure names the
// line, the column and a short reason, never the characters read: the text can hold a secret.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nested deeper than this are refused.
inline constexpr int kMaxJsonDepth = 128;

struct JsonParseError {
  size_t line = 1;    // from 1
  size_t column = 1;  // from 1, in bytes
  std::string reason;
};

// Parses text into out (left null on failure); returns the error, if any.
std::optional<JsonParseError> ParseJson(std::string_view text, nlohmann::json& out,
                                        int maxDepth = kMaxJsonDepth);

}  // namespace engine
