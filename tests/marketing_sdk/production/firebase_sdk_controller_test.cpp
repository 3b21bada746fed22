// The Firebase start-up gate: one dependency check per process, callers called back once each.
#include "marketing_sdk/production/firebase_sdk/firebase_sdk_controller.h"

#include "tests/marketing_sdk/production/production_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Production::FirebaseSDK::FirebaseSDKController;
using Status = FirebaseSDKController::InitializeStatus;
using Dependency = Services::FirebaseService::DependencyStatus;

// The controller is used through static functions, so its state belongs to no object in the test.
// Each callback made by Note appends its name to the shared list, which makes call order and
// repeated calls visible. The callbacks capture the fixture and must not run after it is gone.
class FirebaseSDKControllerTest : public ProductionTest {
 protected:
  std::vector<std::string> order;
  FirebaseSDKController::Callback Note(std::string name) {
    return [this, name] { order.push_back(name); };
  }
};

TEST_F(FirebaseSDKControllerTest, TwoCallersShareOneCheckAndAreCalledBackInCallOrder) {
  FirebaseSDKController::Initialize(true, Note("first"));
  // The second caller passes false on purpose: its consent must not override the first caller's,
  // while its callback still joins the queue.
  FirebaseSDKController::Initialize(false, Note("second"));
  EXPECT_EQ(calls.Starting("Firebase."), (std::vector<std::string>{"Firebase.CheckAndFixDependencies()"}));
  EXPECT_EQ(FirebaseSDKController::Status(), Status::InitializeWorking);
  EXPECT_TRUE(order.empty());
  firebase->FinishDependencyCheck();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // The first caller's consent is the one applied.
  EXPECT_EQ(calls.Starting("Firebase."),
            (std::vector<std::string>{"Firebase.CheckAndFixDependencies()",
                                      "Firebase.SetAnalyticsCollectionEnabled(True)"}));
  EXPECT_TRUE(FirebaseSDKController::IsInitialized());
  EXPECT_EQ(FirebaseSDKController::WaitingCount(), 0u);
  EXPECT_EQ(Messages("INFO"),
            (std::vector<std::string>{"Firebase CheckAndFixDependenciesAsync method is being called.",
                                      "Firebase Initialize Finished"}));
  EXPECT_EQ(FindLine("Firebase Initialize Finished")->tag, "InitializeFinished");
}

TEST_F(FirebaseSDKControllerTest, AfterTheStartACallerIsCalledBackInsideItsCall) {
  FirebaseSDKController::Initialize(true, {});
  firebase->FinishDependencyCheck();
  // The start-up is already complete, so there is nothing to wait for: the callback runs before
  // Initialize returns, and no second check is made.
  FirebaseSDKController::Initialize(true, Note("late"));
  EXPECT_EQ(order, (std::vector<std::string>{"late"}));
  EXPECT_EQ(calls.Starting("Firebase.CheckAndFixDependencies").size(), 1u);
}

TEST_F(FirebaseSDKControllerTest, ACallWithoutCallbackWhileWorkingQueuesNothing) {
  FirebaseSDKController::Initialize(true, Note("first"));
  // An empty callback must not take a place in the queue, so the count stays at 1 and nothing
  // empty is invoked when the check finishes.
  FirebaseSDKController::Initialize(true, {});
  EXPECT_EQ(FirebaseSDKController::WaitingCount(), 1u);
  firebase->FinishDependencyCheck();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

class FirebaseSDKControllerFailure : public FirebaseSDKControllerTest,
                                     public ::testing::WithParamInterface<Dependency> {};

// A failed check leaves the status at InitializeWorking. A later Initialize therefore starts no
// new check and its callback stays silent, so callers cannot count on being told about a failure.
TEST_P(FirebaseSDKControllerFailure, CallsNobodyBackEver) {
  const std::string name = Services::ToString(GetParam());
  firebase->dependencyResult = GetParam();
  FirebaseSDKController::Initialize(true, Note("first"));
  firebase->FinishDependencyCheck();
  FirebaseSDKController::Initialize(true, Note("later"));
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(FirebaseSDKController::IsInitialized());
  EXPECT_EQ(FirebaseSDKController::Status(), Status::InitializeWorking);
  EXPECT_EQ(Messages("ERROR"),
            (std::vector<std::string>{"Could not resolve all Firebase dependencies: " + name}));
  EXPECT_EQ(FindLine("Could not resolve all Firebase dependencies: " + name)->tag, "Initialize");
  // No second check, and collection is never switched on.
  EXPECT_EQ(calls.Starting("Firebase."), (std::vector<std::string>{"Firebase.CheckAndFixDependencies()"}));
}

// The generated test names come from the same ToString text that the error message contains.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DependencyStatus, FirebaseSDKControllerFailure,
                         ::testing::Values(Dependency::Missing, Dependency::UpdateRequired,
                                           Dependency::Unavailable),
                         [](const auto& info) { return std::string(Services::ToString(info.param)); });

TEST_F(FirebaseSDKControllerTest, ACallbackAddedWhileTheCallbacksRunIsCalledToo) {
  // The first callback registers another while the queue is being worked through, so that loop
  // must cope with a growing list. The new one runs in the same round, after first, and the queue
  // ends empty.
  FirebaseSDKController::Initialize(true, [this] {
    order.push_back("first");
    FirebaseSDKController::AddInitializeFinished(Note("added meanwhile"));
  });
  // The token returned here identifies this one registration. Removing it before the check
  // finishes keeps the callback out of the recorded order.
  const auto token = FirebaseSDKController::AddInitializeFinished(Note("removed"));
  EXPECT_TRUE(FirebaseSDKController::RemoveInitializeFinished(token));
  firebase->FinishDependencyCheck();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "added meanwhile"}));
  EXPECT_EQ(FirebaseSDKController::WaitingCount(), 0u);
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
