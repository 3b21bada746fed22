#include "marketing_sdk/core/native/android_native_platform.h"

#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core::Native {

AndroidNativePlatform::AndroidNativePlatform(MarketingSDK& monoHandler)
    : NativePlatformBase(monoHandler), _reviewManager(InAppReviewClient::Current()) {}

void AndroidNativePlatform::ShowRateUsPopup() {
  auto request = _reviewManager.RequestReviewFlow();
  if (!request) return;
  MonoHandler().Routines().When([request] { return request->isDone; }, [this, request] { OnRequestDone(request); });
}

void AndroidNativePlatform::OnRequestDone(const std::shared_ptr<ReviewOperation>& request) {
  if (request->error != ReviewErrorCode::NoError || !request->reviewInfo) {
    const ReviewErrorCode code =
        request->error != ReviewErrorCode::NoError ? request->error : ReviewErrorCode::ErrorRequestingFlow;
    SDKLog::Error(std::string(RequestError) + ToString(code), ReviewTag);
    return;
  }
  _playReviewInfo = request->reviewInfo;
  auto launch = _reviewManager.LaunchReviewFlow(*_playReviewInfo);
  if (!launch) return;
  MonoHandler().Routines().When([launch] { return launch->isDone; }, [this, launch] { OnLaunchDone(launch); });
}

void AndroidNativePlatform::OnLaunchDone(const std::shared_ptr<ReviewOperation>& launch) {
  _playReviewInfo.reset();
  if (launch->error != ReviewErrorCode::NoError)
    SDKLog::Error(std::string(LaunchError) + ToString(launch->error), ReviewTag);
}

}  // namespace Orvane::MarketingSDK::Core::Native
