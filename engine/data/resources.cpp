#include "engine/data/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/core/world_local.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ResourceState {
  fs::path root;
  std::unordered_map<std::string, JsonAsset> cache;
};

ResourceState& State() {
  static WorldLocal<ResourceState> slot;
  return slot.Get();
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// Line and column (both from 1) of the byte at offset.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
  const size_t lastBreak = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t column = (lastBreak == std::string::npos || offset == 0) ? offset + 1 : offset - lastBreak;
  return {line, column};
}

// nlohmann's reason without its own "parse error at line …, column …: " lead.
std::string ParseReason(const std::exception& e) {
  std::string reason = detail::JsonReason(e);
  if (reason.rfind("parse error", 0) == 0) {
    const size_t colon = reason.find(": ");
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  return reason;
}

}  // namespace

const fs::path& Resources::Root() { return State().root; }

void Resources::SetRoot(fs::path root) {
  State().root = std::move(root);
  State().cache.clear();
}

void Resources::ResetRoot() {
  State().root.clear();
  State().cache.clear();
}

bool Resources::IsValidName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

ResourceResult<fs::path> Resources::Resolve(std::string_view name) {
  if (!IsValidName(name))
    return ResourceResult<fs::path>::Fail(fmt::format("Resources: invalid resource name '{}'", name));
  if (Root().empty())
    return ResourceResult<fs::path>::Fail(
        fmt::format("Resources: resource '{}' not found (no resources root is set)", name));
  const fs::path base = Root() / fs::path(std::string(name));
  for (const char* ext : {".json", ".txt", ""}) {
    fs::path candidate = base;
    candidate += ext;
    if (IsFile(candidate)) return ResourceResult<fs::path>::Ok(std::move(candidate));
  }
  return ResourceResult<fs::path>::Fail(fmt::format(
      "Resources: resource '{}' not found (no file {}.json, .txt or as named)", name, base.string()));
}

bool Resources::Exists(std::string_view name) { return Resolve(name).ok(); }

ResourceResult<std::string> Resources::LoadText(std::string_view name) {
  auto file = Resolve(name);
  if (!file) return ResourceResult<std::string>::Fail("Resources::LoadText(): " + file.error());
  auto text = ReadFile(file.value());
  if (!text)
    return ResourceResult<std::string>::Fail(
        fmt::format("Resources::LoadText(): cannot read {}", file.value().string()));
  return ResourceResult<std::string>::Ok(std::move(*text));
}

ResourceResult<JsonAsset> Resources::LoadJson(std::string_view name) {
  ResourceState& s = State();
  const std::string key(name);
  if (auto it = s.cache.find(key); it != s.cache.end()) return ResourceResult<JsonAsset>::Ok(it->second);
  auto file = Resolve(name);
  if (!file) return ResourceResult<JsonAsset>::Fail("Resources::LoadJson(): " + file.error());
  auto text = ReadFile(file.value());
  if (!text)
    return ResourceResult<JsonAsset>::Fail(
        fmt::format("Resources::LoadJson(): cannot read {}", file.value().string()));
  auto doc = std::make_shared<JsonDocument>();
  doc->name = key;
  doc->file = file.value();
  try {
    doc->data = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts from 1 and points at the character that broke the parse.
    const auto [line, column] = LineAndColumn(*text, e.byte == 0 ? 0 : e.byte - 1);
    return ResourceResult<JsonAsset>::Fail(
        fmt::format("Resources::LoadJson(): malformed JSON in {} at line {}, column {}: {}",
                    doc->file.string(), line, column, ParseReason(e)));
  }
  JsonAsset asset = std::move(doc);
  s.cache.emplace(key, asset);
  return ResourceResult<JsonAsset>::Ok(std::move(asset));
}

std::string Resources::SettingsError(const JsonDocument& doc, const std::exception& e) {
  if (const auto* field = dynamic_cast<const SettingsFieldError*>(&e); field && !field->path().empty())
    return fmt::format("Resources::LoadSettings(): {}: field '{}': {}", doc.file.string(), field->path(),
                       field->reason());
  return fmt::format("Resources::LoadSettings(): {}: {}", doc.file.string(), detail::JsonReason(e));
}

int Resources::UnloadUnusedAssets() {
  int dropped = 0;
  std::erase_if(State().cache, [&](const auto& entry) {
    const bool unused = entry.second.use_count() == 1;
    dropped += unused ? 1 : 0;
    return unused;
  });
  return dropped;
}

size_t Resources::CachedCount() { return State().cache.size(); }

}  // namespace engine
