#pragma once
// The calls the recording service layers received, in order across the services, each as
// "Service.Operation(argument, ...)". Secrets are never written here: a configuration's app
// token shows as "<set>" or "<empty>".
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::MarketingSDK::Production::Services {

struct ServiceCallLog {
  std::vector<std::string> calls;

  void Add(std::string call) { calls.push_back(std::move(call)); }
  // The calls that start with prefix ("Firebase." for one service), in order.
  std::vector<std::string> Starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.starts_with(prefix)) out.push_back(c);
    return out;
  }
};

}  // namespace Orvane::MarketingSDK::Production::Services
