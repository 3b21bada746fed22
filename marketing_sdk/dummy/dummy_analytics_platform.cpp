/*
 * Builds the dummy analytics platform: the base class takes the handler and the settings, then the
 * ID "Dummy" is set.
 */
#include "marketing_sdk/dummy/dummy_analytics_platform.h"

namespace Orvane::MarketingSDK::Dummy::Analytics {

DummyAnalyticsPlatform::DummyAnalyticsPlatform(Core::MarketingSDK& monoHandler,
                                               const Core::Settings& settings)
    : AnalyticsPlatformBase(monoHandler, settings) {
  SetPlatformID(std::string(DummyPlatformID));
}

}  // namespace Orvane::MarketingSDK::Dummy::Analytics
