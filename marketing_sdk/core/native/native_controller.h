#pragma once
// The native bridge of the facade (not a manager): the store review dialog.
#include <memory>

#include "marketing_sdk/core/native/native_platform_base.h"

namespace Orvane::MarketingSDK::Core::Native {

class NativeController {
 public:
  explicit NativeController(MarketingSDK& monoHandler);
  void ShowRateUsPopup();
  NativePlatformBase& Platform() { return *_nativePlatform; }

 private:
  MarketingSDK& _monoHandler;
  std::unique_ptr<NativePlatformBase> _nativePlatform;
};

}  // namespace Orvane::MarketingSDK::Core::Native
