/*
 * Checks the rate-us review flow through a fake store client that hands out operations which stay
 * open until the test ends them by hand. Control alternates between the two sides: the test asks
 * for the popup, ends the current operation, then steps a frame so that the controller can see the
 * result and move on. The fake goes in before Boot, and outcomes are read from its recorded calls
 * or from the log. One test leaves the fake out to see what the desktop build does.
 */
#include "marketing_sdk/core/native/native_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "marketing_sdk/core/native/in_app_review_client.h"
#include "tests/marketing_sdk/support/sdk_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using namespace Core::Native;

// A review client whose operations end when the test says so.
class FakeReviewClient : public InAppReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    request = std::make_shared<ReviewOperation>();
    return request;
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const PlayReviewInfo& info) override {
    launchedWith = info.ticket;
    launch = std::make_shared<ReviewOperation>();
    return launch;
  }
  std::shared_ptr<ReviewOperation> request, launch;
  std::string launchedWith;
};

class NativeControllerTest : public SdkTest {
 protected:
  // The reference is taken before the move, because the local unique_ptr is empty once Install has
  // taken ownership.
  FakeReviewClient& InstallFake() {
    auto client = std::make_unique<FakeReviewClient>();
    FakeReviewClient& ref = *client;
    InAppReviewClient::Install(std::move(client));
    return ref;
  }
  // Only sets fields on the shared operation, so callers step a frame before they expect a
  // reaction. A failing request is ended without review info.
  static void End(ReviewOperation& op, ReviewErrorCode error,
                  std::optional<PlayReviewInfo> info = std::nullopt) {
    op.isDone = true;
    op.error = error;
    op.reviewInfo = std::move(info);
  }
};

TEST_F(NativeControllerTest, TheReviewFlowRequestsATicketThenLaunchesTheDialog) {
  FakeReviewClient& client = InstallFake();
  Boot();
  Core::MarketingSDK::Native()->ShowRateUsPopup();
  StepFrames(3);
  EXPECT_EQ(client.launch, nullptr);  // waits for the request
  End(*client.request, ReviewErrorCode::NoError, PlayReviewInfo{"ticket-1"});
  Step();
  ASSERT_NE(client.launch, nullptr);
  EXPECT_EQ(client.launchedWith, "ticket-1");
  End(*client.launch, ReviewErrorCode::NoError);
  StepFrames(2);
  EXPECT_EQ(harness.log().Count(engine::LogType::Error), 0u);
}

TEST_F(NativeControllerTest, ErrorsAreLoggedByStage) {
  struct Case {
    const char* name;
    bool requestFails;
    const char* line;
  };
  const Case cases[] = {
      {"request", true,
       "Error at android rate us popup request review flow with error : ErrorRequestingFlow"},
      {"launch", false, "Error at android rate us popup launch review flow with error : ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeReviewClient& client = InstallFake();
    Boot();
    Core::MarketingSDK::Native()->ShowRateUsPopup();
    // The request is dereferenced with no step in between, so ShowRateUsPopup must have called
    // RequestReviewFlow before it returned.
    if (c.requestFails) {
      End(*client.request, ReviewErrorCode::ErrorRequestingFlow);
    } else {
      End(*client.request, ReviewErrorCode::NoError, PlayReviewInfo{"t"});
      Step();
      End(*client.launch, ReviewErrorCode::ErrorLaunchingFlow);
    }
    Step();
    const auto line = FindLine(c.line, "RequestReviewFlow");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->level, "ERROR");
    // Removes this pass's SDK object so that the next pass can boot again with its own fake.
    engine::DestroyImmediate(&Core::MarketingSDK::Instance()->gameObject());
  }
}

TEST_F(NativeControllerTest, TheDesktopBuildHasNoStoreAndSaysSo) {
  Boot();
  Core::MarketingSDK::Native()->ShowRateUsPopup();
  Step();
  EXPECT_TRUE(FindLine("Error at android rate us popup request review flow with error : ErrorRequestingFlow",
                       "RequestReviewFlow"));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
