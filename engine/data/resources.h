#pragma once
// Resources read by name from the resources root: "Config" is <root>/Config.json and
// "Levels/Forest01" is <root>/Levels/Forest01.json. A name is tried with ".json", then
// ".txt", then as written (for files named with their extension). Names come from data files,
// so ".." or "." segments, empty segments, absolute paths and backslashes are refused.
// Parsed JSON is cached by name until UnloadUnusedAssets or a change of root. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_reader.h"
#include "engine/data/resource_result.h"

namespace engine {

struct JsonDocument;  // engine/data/json_document.h
using JsonAsset = std::shared_ptr<const JsonDocument>;

class Resources {
 public:
  // The folder names resolve in, as the app (or a test) set it; never guessed. Empty until set:
  // then every name fails to resolve, saying so.
  static const std::filesystem::path& Root();
  // Sets the root (the app's configured folder, a command-line flag, tests); empties the cache.
  static void SetRoot(std::filesystem::path root);
  // Back to no root; empties the cache.
  static void ResetRoot();

  // True when name is a well-formed resource name (see above).
  static bool IsValidName(std::string_view name);
  // The file a name resolves to, or an error naming what was looked for.
  static ResourceResult<std::filesystem::path> Resolve(std::string_view name);
  // The same under another root (a tool checking a name before any world exists).
  static ResourceResult<std::filesystem::path> ResolveIn(const std::filesystem::path& root,
                                                         std::string_view name);
  static bool Exists(std::string_view name);

  // The file's text, as is.
  static ResourceResult<std::string> LoadText(std::string_view name);
  // The parsed file (shared with the cache); parse errors give the file, line and column and
  // never quote the text (see json_parse.h).
  static ResourceResult<JsonAsset> LoadJson(std::string_view name);
  // A settings asset read into T through ReadFields(const JsonReader&, T&) (see json_reader.h):
  // absent fields keep T's code defaults; a field that cannot be used is logged as an error
  // naming the file and the field and keeps its default; a key T never asks for is a warning.
  // Fails only when the file cannot be read or parsed or is no JSON object.
  template <class T>
  static ResourceResult<T> LoadSettings(std::string_view name);
  // What LoadSettings does, for any reader of the fields: the error when the file cannot be used.
  static std::optional<std::string> ReadSettings(std::string_view name,
                                                 const std::function<void(const JsonReader&)>& read);

  // Files larger than this are refused (a data file never is; a device may never end).
  static constexpr size_t kMaxResourceBytes = size_t{16} << 20;

  // Drops cached documents that nobody holds any more; returns how many were dropped.
  static int UnloadUnusedAssets();
  static size_t CachedCount();
};

template <class T>
ResourceResult<T> Resources::LoadSettings(std::string_view name) {
  T settings{};
  if (auto error =
          ReadSettings(name, [&settings](const JsonReader& reader) { ReadFields(reader, settings); }))
    return ResourceResult<T>::Fail(std::move(*error));
  return ResourceResult<T>::Ok(std::move(settings));
}

}  // namespace engine
