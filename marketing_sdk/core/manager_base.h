#pragma once
// Base of every SDK manager: its start moment, the facade hosting its waits, the settings, the
// data-sharing flag, and the user-message request the facade turns into a toast.
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "marketing_sdk/core/manager_initialize_time.h"
#include "marketing_sdk/core/settings.h"

namespace Orvane::MarketingSDK::Core {

class MarketingSDK;

class ManagerBase {
 public:
  ManagerBase(MarketingSDK& monoHandler, const Core::Settings& settings);
  virtual ~ManagerBase() = default;
  ManagerBase(const ManagerBase&) = delete;
  ManagerBase& operator=(const ManagerBase&) = delete;

  ManagerInitializeTime InitializeTime() const { return _initializeTime; }
  // 0: at once; above 0: after that many seconds of game time; below 0: after the rounded
  // absolute value in frames.
  float InitializeDelay() const { return _initializeDelay; }

  // Starts the manager; firstSessionTime is the UTC date-time of the first session.
  virtual void Initialize(bool dataSharable, bool isFirstSession, engine::DateTime firstSessionTime) = 0;
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnGUI() {}
  // Asks the facade to show a user message.
  virtual void ShowUserMessage(const std::string& message);
  // Stores the flag, then tells the manager.
  void DataSharableChanged(bool dataSharable);

  engine::Event<const std::string&> OnShowUserMessage;

 protected:
  virtual void OnDataSharableChanged(bool dataSharable) = 0;

  MarketingSDK& MonoHandler() const { return _monoHandler; }
  const Core::Settings& Settings() const { return _settings; }
  bool DataSharable() const { return _dataSharable; }
  void SetInitializeTime(ManagerInitializeTime time, float delay) {
    _initializeTime = time;
    _initializeDelay = delay;
  }

 private:
  MarketingSDK& _monoHandler;
  const Core::Settings& _settings;
  ManagerInitializeTime _initializeTime = ManagerInitializeTime::SDKInitialize;
  float _initializeDelay = 0.0f;
  bool _dataSharable = false;
};

}  // namespace Orvane::MarketingSDK::Core
