#pragma once
// A resources root in a fresh temporary folder, filled file by file; removed at the end.
#include <filesystem>
#include <string>

namespace game_testing {

class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes text to root/relativePath, creating folders.
  void Write(const std::string& relativePath, const std::string& text);
  const std::filesystem::path& root() const { return _root; }

 private:
  std::filesystem::path _root;
  std::filesystem::path _previousRoot;  // put back when done
};

}  // namespace game_testing
