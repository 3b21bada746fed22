/*
 * Gives tests byte-exact files on disk: a directory that lives as long as its owning object, and
 * helpers that write and read whole files without newline translation.
 */
#pragma once
// Files for the data tests: a scratch folder removed afterwards, and the checked-in fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/source_tree.h"

namespace engine::testing {

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the trailing X characters in place, so the string must be writable and
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "redlight-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    _path = pattern;
  }
  ~TempDir() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // Two copies would share one path, and the first destroyed would delete the other's files.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return _path; }
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::filesystem::path FixturesDir() { return SourceDir() / "tests" / "engine" / "data" / "fixtures"; }

}  // namespace engine::testing
