/*
 * Passes the review-dialog request on to a platform object that it creates and owns, which here is
 * the Android one.
 */
#include "marketing_sdk/core/native/native_controller.h"

#include "marketing_sdk/core/native/android_native_platform.h"

namespace Orvane::MarketingSDK::Core::Native {

NativeController::NativeController(MarketingSDK& monoHandler)
    : _monoHandler(monoHandler), _nativePlatform(std::make_unique<AndroidNativePlatform>(monoHandler)) {}

void NativeController::ShowRateUsPopup() { _nativePlatform->ShowRateUsPopup(); }

}  // namespace Orvane::MarketingSDK::Core::Native
