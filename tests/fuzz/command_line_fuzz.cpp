// The command line: any argument list parses or is refused with exit code 2; accepted numbers are
// finite and in range, so no run can be made endless by its flags.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/player/player_options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // CLI11 explains refusals on std::cerr and help on std::cout: thousands of runs a second.
  // The streams are muted, not the descriptors, so the fuzzer's own report still shows.
  std::cout.rdbuf(nullptr);
  std::cerr.rdbuf(nullptr);
  return 0;
}

// Arguments are the input split at NUL bytes, after the program name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"redlight"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == '\0') {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  app::PlayerOptions options;
  const auto code = app::ParsePlayerOptions(static_cast<int>(argv.size()), argv.data(), options);
  if (code && *code != 0 && *code != 2) std::abort();
  if (!code) {
    using app::PlayerOptions;
    // Written so that NaN fails each check.
    if (!(options.seconds >= 0 && options.seconds <= PlayerOptions::kMaxSeconds)) std::abort();
    if (!(options.recordFrom >= 0 && options.recordFrom <= PlayerOptions::kMaxSeconds)) std::abort();
    if (options.autoplaySkill && !(*options.autoplaySkill >= 0.0 && *options.autoplaySkill <= 1.0))
      std::abort();
    if (options.frames < 0 || options.frames > PlayerOptions::kMaxFrames) std::abort();
    if (!(options.autoplayReaction >= 0 && options.autoplayReaction <= PlayerOptions::kMaxReaction))
      std::abort();
    if (options.level && (*options.level < 1 || *options.level > 1000000)) std::abort();
    if (options.fps < 0 || options.fps > 1000 || options.recordFps < 1 || options.recordFps > 240)
      std::abort();
  }
  return 0;
}
