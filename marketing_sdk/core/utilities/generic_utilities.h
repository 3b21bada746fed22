#pragma once
// Platform objects by full type name ("Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform") through
// the engine's type registry, with a fallback name, and small text helpers. Platforms are
// registered (by each module's Register...() function) with the constructor arguments
// (PlatformHost, PlatformSettings), or PlatformSettings alone for app-group stores.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/type_registry.h"

namespace Orvane::MarketingSDK::Core {

class MarketingSDK;
struct Settings;

using PlatformHost = std::reference_wrapper<MarketingSDK>;
using PlatformSettings = std::reference_wrapper<const Settings>;

class GenericUtilities {
 public:
  // Registers T as a Base built from (host, settings).
  template <class Base, class T>
  static void RegisterPlatform(std::string fullName) {
    engine::TypeRegistry::Register<T, Base, PlatformHost, PlatformSettings>(std::move(fullName));
  }
  // Registers T as a Base built from the settings alone.
  template <class Base, class T>
  static void RegisterSettingsPlatform(std::string fullName) {
    engine::TypeRegistry::Register<T, Base, PlatformSettings>(std::move(fullName));
  }

  // An instance of the type registered as typeFullName, else of the one registered as
  // fallbackTypeFullName (when not empty), built with args. A type registered as another kind
  // is an error (logged by the registry) and the fallback is used. A name given but not found
  // logs a warning naming it and the fallback (a mistyped name would otherwise pass for the
  // fallback unseen). Null when neither resolves.
  template <class T, class... Args>
  static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                       std::string_view fallbackTypeFullName, Args... args) {
    if (!typeFullName.empty()) {
      if (auto instance = engine::TypeRegistry::Create<T, Args...>(typeFullName, args...)) return instance;
    }
    if (fallbackTypeFullName.empty()) return nullptr;
    if (!typeFullName.empty()) WarnFallback(typeFullName, fallbackTypeFullName);
    return engine::TypeRegistry::Create<T, Args...>(fallbackTypeFullName, args...);
  }

  // The registered full name of an object's dynamic type; "" when it is not registered.
  template <class T>
  static std::string_view FullTypeName(const T& instance) {
    return engine::TypeRegistry::FullNameOf(instance);
  }

  // Full names of the registered types of a base, in registration order.
  template <class Base>
  static std::vector<std::string> GetInheritedClassTypes() {
    return engine::TypeRegistry::DerivedTypesOf<Base>();
  }
  // Of any of the given bases, base by base.
  template <class... Bases>
  static std::vector<std::string> GetInheritedClassTypesOfAny() {
    std::vector<std::string> names;
    (Append(names, engine::TypeRegistry::DerivedTypesOf<Bases>()), ...);
    return names;
  }

  // The input without any white-space character (ASCII white space).
  static std::string RemoveWhitespace(std::string_view input);

 private:
  static void WarnFallback(std::string_view typeFullName, std::string_view fallbackTypeFullName);
  static void Append(std::vector<std::string>& to, std::vector<std::string> from) {
    for (auto& name : from) to.push_back(std::move(name));
  }
};

}  // namespace Orvane::MarketingSDK::Core
