/*
 * Carries user messages out through an event and brings changes of the data-sharing flag in
 * through one entry point.
 */
#include "marketing_sdk/core/manager_base.h"

namespace Orvane::MarketingSDK::Core {

const char* ToString(ManagerInitializeTime time) {
  switch (time) {
    case ManagerInitializeTime::SDKInitialize: return "SDKInitialize";
    case ManagerInitializeTime::InternetConnected: return "InternetConnected";
    case ManagerInitializeTime::ConsentResult: return "ConsentResult";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

ManagerBase::ManagerBase(MarketingSDK& monoHandler, const Core::Settings& settings)
    : _monoHandler(monoHandler), _settings(settings) {}

void ManagerBase::ShowUserMessage(const std::string& message) { OnShowUserMessage.Invoke(message); }

void ManagerBase::DataSharableChanged(bool dataSharable) {
  // Stored first, so an override that reads DataSharable() already sees the new value.
  _dataSharable = dataSharable;
  OnDataSharableChanged(dataSharable);
}

}  // namespace Orvane::MarketingSDK::Core
