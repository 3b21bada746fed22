#pragma once
// Our layer under the Firebase platform and its start-up gate, holding only what they hand to
// the service: the asynchronous dependency check (its result delivered on the main thread in a
// later frame), the analytics-collection switch, events with typed parameters and user
// properties.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <variant>

namespace Orvane::MarketingSDK::Production::Services {

class FirebaseService {
 public:
  enum class DependencyStatus { Available, Missing, UpdateRequired, Unavailable };
  // One event parameter: an integer, a floating-point number or a text. Views are valid for the
  // call only.
  struct Parameter {
    std::string_view name;
    std::variant<int64_t, double, std::string_view> value;
  };
  using DependencyCallback = std::function<void(DependencyStatus)>;

  virtual ~FirebaseService() = default;

  // Checks (and fixes where it can) what the service needs; onResult runs on the main thread,
  // never inside this call.
  virtual void CheckAndFixDependencies(DependencyCallback onResult) = 0;
  // While off, nothing is collected.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

// "Available", "Missing", "UpdateRequired", "Unavailable".
const char* ToString(FirebaseService::DependencyStatus status);

}  // namespace Orvane::MarketingSDK::Production::Services
