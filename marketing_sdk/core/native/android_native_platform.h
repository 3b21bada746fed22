#pragma once
// The store's in-app review flow: request a ticket, launch the dialog with it, log any error.
// Each call runs its own flow over several frames on the facade; whether the store shows the
// dialog is the store's decision.
#include <memory>
#include <optional>

#include "engine/routines/routine.h"
#include "marketing_sdk/core/native/in_app_review_client.h"
#include "marketing_sdk/core/native/native_platform_base.h"

namespace Orvane::MarketingSDK::Core::Native {

class AndroidNativePlatform : public NativePlatformBase {
 public:
  static constexpr std::string_view RequestError =
      "Error at android rate us popup request review flow with error : ";
  static constexpr std::string_view LaunchError =
      "Error at android rate us popup launch review flow with error : ";
  static constexpr std::string_view ReviewTag = "RequestReviewFlow";

  explicit AndroidNativePlatform(MarketingSDK& monoHandler);
  void ShowRateUsPopup() override;

 private:
  engine::Routine ReviewFlow();

  InAppReviewClient& _reviewManager;
  std::optional<PlayReviewInfo> _playReviewInfo;
};

}  // namespace Orvane::MarketingSDK::Core::Native
