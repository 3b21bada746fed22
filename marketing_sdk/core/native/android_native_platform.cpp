/*
 * Runs the two-step store review as a coroutine on the SDK component: request a ticket, wait,
 * launch the dialog with it, wait again. ShowRateUsPopup only starts the routine, and failures end
 * in the log, so its caller learns no outcome.
 */
#include "marketing_sdk/core/native/android_native_platform.h"

#include "engine/routines/routine_scheduler.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core::Native {

AndroidNativePlatform::AndroidNativePlatform(MarketingSDK& monoHandler)
    : NativePlatformBase(monoHandler), _reviewManager(InAppReviewClient::Current()) {}

void AndroidNativePlatform::ShowRateUsPopup() { engine::StartRoutine(&MonoHandler(), ReviewFlow()); }

engine::Routine AndroidNativePlatform::ReviewFlow() {
  const std::shared_ptr<ReviewOperation> request = _reviewManager.RequestReviewFlow();
  if (!request) co_return;
  co_yield engine::WaitUntil([&request] { return request->isDone; });
  if (request->error != ReviewErrorCode::NoError || !request->reviewInfo) {
    // A request that reports NoError but carries no ticket fails too, and is logged as
    // ErrorRequestingFlow.
    const ReviewErrorCode code =
        request->error != ReviewErrorCode::NoError ? request->error : ReviewErrorCode::ErrorRequestingFlow;
    SDKLog::Error(std::string(RequestError) + ToString(code), ReviewTag);
    co_return;
  }
  _playReviewInfo = request->reviewInfo;
  const std::shared_ptr<ReviewOperation> launch = _reviewManager.LaunchReviewFlow(*_playReviewInfo);
  if (!launch) co_return;
  co_yield engine::WaitUntil([&launch] { return launch->isDone; });
  // Dropped after success and failure alike; a ticket serves one launch, and each flow requests
  // its own.
  _playReviewInfo.reset();
  if (launch->error != ReviewErrorCode::NoError)
    SDKLog::Error(std::string(LaunchError) + ToString(launch->error), ReviewTag);
}

}  // namespace Orvane::MarketingSDK::Core::Native
