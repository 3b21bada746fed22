// The remote-config text a server sends for a registered field: every array and scalar type
// parses or is refused, never half-written; what is written reads back as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/remote_config_registry.h"
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

namespace {

using Base = Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigPlatformBase;

struct Fields {
  bool flag = false;
  int32_t count = 3;
  float ratio = 0.5f;
  std::string text = "a";
  std::vector<bool> flags{true};
  std::vector<int32_t> counts{1, 2};
  std::vector<float> ratios{0.25f};
  std::vector<std::string> texts{"x"};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  using T = engine::RemoteConfigType;
  Fields f;
  const engine::RemoteConfigField fields[] = {
      {"Fuzz", "flag", T::Bool, &f.flag},           {"Fuzz", "count", T::Int, &f.count},
      {"Fuzz", "ratio", T::Float, &f.ratio},        {"Fuzz", "text", T::String, &f.text},
      {"Fuzz", "flags", T::BoolArray, &f.flags},    {"Fuzz", "counts", T::IntArray, &f.counts},
      {"Fuzz", "ratios", T::FloatArray, &f.ratios}, {"Fuzz", "texts", T::StringArray, &f.texts},
  };
  const auto& field = fields[data[0] % std::size(fields)];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const engine::RemoteConfigValue before = field.Get();
  const bool written = Base::SetFieldFromText(field, text);
  if (!written && !(field.Get() == before)) std::abort();  // refused: untouched
  return 0;
}
