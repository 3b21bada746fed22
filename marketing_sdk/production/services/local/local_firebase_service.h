#pragma once
// The Firebase layer the game uses. Its dependency is the outbox, so the check reports Available
// on the main thread a frame later (through the engine's delayed calls). Events and user
// properties are checked against the service's rules (a refusal is a Warning and nothing is
// written) and written to the outbox; nothing is written before the check reported Available or
// while analytics collection is off.
#include <memory>

#include "marketing_sdk/production/services/firebase_service.h"

namespace Orvane::MarketingSDK::Production::Services {

class Outbox;

class LocalFirebaseService : public FirebaseService {
 public:
  static constexpr std::string_view ServiceName = "Firebase";

  explicit LocalFirebaseService(Outbox& outbox) : _outbox(outbox) {}

  void CheckAndFixDependencies(DependencyCallback onResult) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { _collection = enabled; }
  void LogEvent(std::string_view name, std::span<const Parameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  bool analyticsCollection() const { return _collection; }

 private:
  bool Takes(std::string_view kind, std::string_view name) const;

  Outbox& _outbox;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);  // a pending result needs the service alive
  bool _available = false;
  bool _collection = false;
};

}  // namespace Orvane::MarketingSDK::Production::Services
