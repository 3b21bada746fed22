#pragma once
// The process-wide start-up gate of the Firebase service: one dependency check per process, the
// analytics-collection consent of the first caller applied on success, and every caller called
// back once, in call order. A failed check leaves it working for good: nobody is called back.
// Main thread only; the check's result arrives on the main thread in a later frame.
#include <cstdint>
#include <functional>
#include <string_view>

namespace Orvane::MarketingSDK::Production::FirebaseSDK {

class FirebaseSDKController {
 public:
  enum class InitializeStatus : int32_t { None = 0, InitializeWorking = 1, Initialized = 2 };
  using Callback = std::function<void()>;
  using Token = uint64_t;

  static constexpr std::string_view CheckingLine =
      "Firebase CheckAndFixDependenciesAsync method is being called.";
  static constexpr std::string_view UnresolvedLine = "Could not resolve all Firebase dependencies: ";
  static constexpr std::string_view FinishedLine = "Firebase Initialize Finished";

  // Starts the service once, joins a start-up under way, or calls back at once when started;
  // completeCallback may be empty.
  static void Initialize(bool dataSharable, Callback completeCallback);
  static bool IsInitialized() { return Status() == InitializeStatus::Initialized; }
  static InitializeStatus Status();

  // The callbacks waiting for the end of the start-up (OnInitializeFinished).
  static Token AddInitializeFinished(Callback callback);
  static bool RemoveInitializeFinished(Token token);
  static size_t WaitingCount();
};

}  // namespace Orvane::MarketingSDK::Production::FirebaseSDK
