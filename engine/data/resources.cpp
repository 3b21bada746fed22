/*
 * Turns resource names into files under a root folder and loads them as text or parsed JSON. A
 * load checks the name, tries the extensions, reads the file up to a size limit and, for JSON,
 * parses it and keeps the document in a cache that shares ownership with callers. Root and cache
 * live together in one state object, and changing the root empties the cache. Failures come back
 * as error texts and are not cached, so a later call tries the file again.
 */
#include "engine/data/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/core/world_local.h"
#include "engine/data/json_document.h"
#include "engine/data/json_parse.h"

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

// The error_code overload makes a file that cannot be examined count as absent instead of
// throwing.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Reads at most kMaxResourceBytes; a longer file (or a device without end) is refused.
std::optional<std::string> ReadFile(const fs::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // A short last block makes read fail but still leaves its bytes in the buffer, so gcount
  // decides. For 70000 bytes the first pass appends 65536, the second 4464, and the third gets 0
  // and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (text.size() + static_cast<size_t>(in.gcount()) > Resources::kMaxResourceBytes) {
      why = fmt::format("cannot read (larger than {} MiB)", Resources::kMaxResourceBytes >> 20);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(in.gcount()));
  }
  // A normal end of file does not set bad(), so this catches only real read errors and keeps a
  // partial text from being returned.
  if (in.bad()) {
    why = "cannot read";
    return std::nullopt;
  }
  return text;
}

}  // namespace

const fs::path& Resources::Root() { return State().root; }

void Resources::SetRoot(fs::path root) {
  State().root = std::move(root);
  // Cache keys are names, not paths, so an old entry would answer for a different file under the
  // new root.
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
  // Clamping end to the size lets the last segment pass through the same checks. "Levels/Forest01"
  // has 15 characters: the segments start at 0 and 7, then start becomes 16 and the loop ends.
  // "a//b" is refused at its empty middle segment.
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

ResourceResult<fs::path> Resources::Resolve(std::string_view name) { return ResolveIn(Root(), name); }

ResourceResult<fs::path> Resources::ResolveIn(const fs::path& root, std::string_view name) {
  if (!IsValidName(name))
    return ResourceResult<fs::path>::Fail(fmt::format("Resources: invalid resource name '{}'", name));
  if (root.empty())
    return ResourceResult<fs::path>::Fail(
        fmt::format("Resources: resource '{}' not found (no resources root is set)", name));
  const fs::path base = root / fs::path(std::string(name));
  for (const char* ext : {".json", ".txt", ""}) {
    fs::path candidate = base;
    // Appending keeps dots in the name: "v1.2" becomes "v1.2.json", where replace_extension would
    // give "v1.json".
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
  std::string why;
  auto text = ReadFile(file.value(), why);
  if (!text)
    return ResourceResult<std::string>::Fail(
        fmt::format("Resources::LoadText(): {} {}", why, file.value().string()));
  return ResourceResult<std::string>::Ok(std::move(*text));
}

ResourceResult<JsonAsset> Resources::LoadJson(std::string_view name) {
  ResourceState& s = State();
  const std::string key(name);
  // The key is the name as written, so "Config" and "Config.json" are cached as separate documents
  // even when they reach the same file.
  if (auto it = s.cache.find(key); it != s.cache.end()) return ResourceResult<JsonAsset>::Ok(it->second);
  auto file = Resolve(name);
  if (!file) return ResourceResult<JsonAsset>::Fail("Resources::LoadJson(): " + file.error());
  std::string why;
  auto text = ReadFile(file.value(), why);
  if (!text)
    return ResourceResult<JsonAsset>::Fail(
        fmt::format("Resources::LoadJson(): {} {}", why, file.value().string()));
  auto doc = std::make_shared<JsonDocument>();
  doc->name = key;
  doc->file = file.value();
  if (const auto error = ParseJson(*text, doc->data))
    return ResourceResult<JsonAsset>::Fail(
        fmt::format("Resources::LoadJson(): malformed JSON in {} at line {}, column {}: {}",
                    doc->file.string(), error->line, error->column, error->reason));
  // From here on the document is reachable only as const, since the cache and its callers share
  // it.
  JsonAsset asset = std::move(doc);
  s.cache.emplace(key, asset);
  return ResourceResult<JsonAsset>::Ok(std::move(asset));
}

std::optional<std::string> Resources::ReadSettings(std::string_view name,
                                                   const std::function<void(const JsonReader&)>& read) {
  auto doc = LoadJson(name);
  if (!doc) return doc.error();
  const JsonReader reader(doc.value()->data, doc.value()->file.string());
  if (!reader.IsObject())
    return fmt::format("Resources::LoadSettings(): {}: must be a JSON object, but is {}",
                       doc.value()->file.string(), doc.value()->data.type_name());
  read(reader);
  // Must follow read, because the keys it asked for are what tells known from unknown.
  reader.WarnUnknownKeys();
  return std::nullopt;
}

int Resources::UnloadUnusedAssets() {
  int dropped = 0;
  std::erase_if(State().cache, [&](const auto& entry) {
    // A count of 1 means the cache holds the only reference; documents still held by a caller stay
    // cached.
    const bool unused = entry.second.use_count() == 1;
    dropped += unused ? 1 : 0;
    return unused;
  });
  return dropped;
}

size_t Resources::CachedCount() { return State().cache.size(); }

}  // namespace engine
