/*
 * Keeps the current review client in a slot and supplies the store-less default, whose operations
 * are returned already finished with an error. A flow that waits for isDone therefore goes
 * straight to its error path instead of waiting forever.
 */
#include "marketing_sdk/core/native/in_app_review_client.h"

#include "engine/core/world_local.h"

namespace Orvane::MarketingSDK::Core::Native {
namespace {

std::unique_ptr<InAppReviewClient>& Installed() {
  static engine::WorldLocal<engine::ServiceSlot<InAppReviewClient, NoStoreReviewClient>> slot;
  return slot.Get().service;
}

std::shared_ptr<ReviewOperation> Failed(ReviewErrorCode code) {
  auto operation = std::make_shared<ReviewOperation>();
  operation->isDone = true;
  operation->error = code;
  return operation;
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "";
}

InAppReviewClient& InAppReviewClient::Current() { return *Installed(); }

// Null puts the store-less client back, so Current has an object to return. Install before
// anything keeps the reference from Current, as AndroidNativePlatform does, because replacing a
// client destroys the old one.
void InAppReviewClient::Install(std::unique_ptr<InAppReviewClient> client) {
  Installed() = client ? std::move(client) : std::make_unique<NoStoreReviewClient>();
}

std::shared_ptr<ReviewOperation> NoStoreReviewClient::RequestReviewFlow() {
  return Failed(ReviewErrorCode::ErrorRequestingFlow);
}

std::shared_ptr<ReviewOperation> NoStoreReviewClient::LaunchReviewFlow(const PlayReviewInfo&) {
  return Failed(ReviewErrorCode::ErrorLaunchingFlow);
}

}  // namespace Orvane::MarketingSDK::Core::Native
