/*
 * Finds a JSON resource under a settable root and parses it, turning a parse failure into a
 * position in the file. The root is shared by the whole process, and a change affects later loads
 * only, since nothing is cached.
 */
#include "marketing_sdk/core/utilities/sdk_resources.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/core/access_points.h"

namespace Orvane::MarketingSDK::Core {
namespace {

std::string& RootValue() {
  static std::string root = [] {
    engine::AccessPoints::Register("SDKResources", [] { RootValue() = "assets"; });
    return std::string("assets");
  }();
  return root;
}

// Line and column of a byte offset, both from 1.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

void SDKResources::SetRoot(std::string root) { RootValue() = std::move(root); }

const std::string& SDKResources::Root() { return RootValue(); }

std::optional<nlohmann::json> SDKResources::LoadJson(std::string_view name, std::string& error) {
  const std::string path = fmt::format("{}/{}.json", RootValue(), name);
  // Binary mode keeps the text byte for byte, so the parser's offsets match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("resource \"{}\" not found ({})", name, path);
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, while LineAndColumn takes an offset from 0.
    const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    error = fmt::format("{}:{}:{}: malformed JSON: {}", path, line, column, e.what());
    return std::nullopt;
  }
}

}  // namespace Orvane::MarketingSDK::Core
