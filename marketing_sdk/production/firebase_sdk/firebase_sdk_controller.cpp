/*
 * Runs the Firebase dependency check once for each engine world and holds callers back until it
 * succeeds. Initialize moves the state from None to InitializeWorking and queues the callback; the
 * check's result comes back through OnDependencyResult, which applies the stored consent and lets
 * FinishInitialize empty the queue.
 */
#include "marketing_sdk/production/firebase_sdk/firebase_sdk_controller.h"

#include <utility>
#include <vector>

#include "engine/core/world_local.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/production/services/firebase_service.h"
#include "marketing_sdk/production/services/service_hub.h"

namespace Orvane::MarketingSDK::Production::FirebaseSDK {
namespace {

using Core::SDKLog;
using Services::FirebaseService;

// Unique across worlds, so a check begun in one world never lands in another's state.
uint64_t NextGeneration() {
  // Incremented before use, so the first state gets 1. The counter is plain and unlocked, which
  // relies on the main-thread rule.
  static uint64_t next = 0;
  return ++next;
}

struct State {
  FirebaseSDKController::InitializeStatus status = FirebaseSDKController::InitializeStatus::None;
  bool dataSharable = false;  // the first caller's
  std::vector<std::pair<FirebaseSDKController::Token, FirebaseSDKController::Callback>> waiting;
  // Also incremented before use: the first token is 1, and 0 is never handed out.
  FirebaseSDKController::Token nextToken = 0;
  uint64_t generation = NextGeneration();
};

State& Current() {
  static engine::WorldLocal<State> slot;  // each world has its own
  return slot.Get();
}

void FinishInitialize() {
  SDKLog::Info(FirebaseSDKController::FinishedLine, "InitializeFinished");
  State& state = Current();
  // Set before the callbacks run, so one that calls Initialize again is answered at once.
  state.status = FirebaseSDKController::InitializeStatus::Initialized;
  // Drained rather than walked: a callback that subscribes another one mid-way is still called.
  while (!state.waiting.empty()) {
    // The list is moved out because a callback may append to it, which could invalidate the loop's
    // iterators. If A and B wait and A subscribes C, the first pass calls A and B, the second C.
    auto batch = std::exchange(state.waiting, {});
    for (auto& [token, callback] : batch)
      if (callback) callback();
  }
}

void OnDependencyResult(uint64_t generation, FirebaseService::DependencyStatus status) {
  State& state = Current();
  // A check begun under generation 1 that reports while the current state has generation 2 is
  // dropped here.
  if (state.generation != generation) return;
  if (status == FirebaseService::DependencyStatus::Available) {
    // Consent goes in before the callbacks, so their first events already meet the chosen setting.
    Services::ServiceHub::Firebase().SetAnalyticsCollectionEnabled(state.dataSharable);
    FinishInitialize();
  } else {
    SDKLog::Error(std::string(FirebaseSDKController::UnresolvedLine) + Services::ToString(status),
                  "Initialize");
  }
}

}  // namespace

FirebaseSDKController::InitializeStatus FirebaseSDKController::Status() { return Current().status; }

void FirebaseSDKController::Initialize(bool dataSharable, Callback completeCallback) {
  State& state = Current();
  switch (state.status) {
    case InitializeStatus::InitializeWorking:
      if (completeCallback) AddInitializeFinished(std::move(completeCallback));
      return;
    case InitializeStatus::Initialized:
      if (completeCallback) completeCallback();
      return;
    case InitializeStatus::None: break;
  }
  // Status and callback are stored before the check starts, so a further Initialize joins this
  // start-up and the result finds the callback queued.
  state.status = InitializeStatus::InitializeWorking;
  state.dataSharable = dataSharable;
  if (completeCallback) AddInitializeFinished(std::move(completeCallback));
  SDKLog::Info(CheckingLine, "Initialize");
  // Copied by value, so the lambda holds no reference to a state that may be gone when the result
  // arrives.
  const uint64_t generation = state.generation;
  Services::ServiceHub::Firebase().CheckAndFixDependencies(
      [generation](FirebaseService::DependencyStatus status) { OnDependencyResult(generation, status); });
}

// Only queues, whatever the status; calling back at once after start-up is left to Initialize.
FirebaseSDKController::Token FirebaseSDKController::AddInitializeFinished(Callback callback) {
  State& state = Current();
  state.waiting.emplace_back(++state.nextToken, std::move(callback));
  return state.nextToken;
}

bool FirebaseSDKController::RemoveInitializeFinished(Token token) {
  auto& waiting = Current().waiting;
  for (auto it = waiting.begin(); it != waiting.end(); ++it)
    if (it->first == token) {
      // Erasing keeps the call order of the rest. It also invalidates the iterator, hence the
      // immediate return.
      waiting.erase(it);
      return true;
    }
  return false;
}

size_t FirebaseSDKController::WaitingCount() { return Current().waiting.size(); }

}  // namespace Orvane::MarketingSDK::Production::FirebaseSDK
