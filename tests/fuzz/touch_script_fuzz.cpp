// The touch-script parser: any text parses or fails with a bounded message naming its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/player/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::TouchScript script;
  std::string error;
  const bool ok = app::TouchScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                                          script, error);
  // A message never echoes the input whole: words in it are cut to a few dozen bytes.
  if (!ok && error.size() > 400) std::abort();
  if (ok) {
    double last = 0.0;
    for (const auto& step : script.steps()) {
      if (!(step.seconds >= last)) std::abort();  // in order, never NaN
      last = step.seconds;
    }
  }
  return 0;
}
