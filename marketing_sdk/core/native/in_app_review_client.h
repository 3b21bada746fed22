#pragma once
// The store's in-app review flow: request a review ticket, then launch the review dialog with it.
// Both are asynchronous: the operation is done on a later frame with an error code. One
// process-wide client; the desktop build has no store, tests install a fake.
#include <memory>
#include <optional>
#include <string>

namespace Orvane::MarketingSDK::Core::Native {

enum class ReviewErrorCode : int32_t { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2 };

const char* ToString(ReviewErrorCode code);

// The store's ticket for one review dialog.
struct PlayReviewInfo {
  std::string ticket;
};

// An asynchronous operation of the client; the client fills it in when it ends.
struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<PlayReviewInfo> reviewInfo;  // the ticket of a successful request
};

class InAppReviewClient {
 public:
  virtual ~InAppReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& reviewInfo) = 0;

  static InAppReviewClient& Current();
  static void Install(std::unique_ptr<InAppReviewClient> client);
};

// The desktop build: no store is available, so every request ends at once with a request error.
class NoStoreReviewClient : public InAppReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& reviewInfo) override;
};

}  // namespace Orvane::MarketingSDK::Core::Native
