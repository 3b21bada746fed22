#pragma once
// Platform objects by full type name ("Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform"). Each
// module registers its classes explicitly (a Register...() function); a lookup falls back to a
// second name, and gives null when neither is registered.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Orvane::MarketingSDK::Core {

class GenericUtilities {
 public:
  // Registers Derived as a Base under fullName, built from constructor arguments Args. A name
  // registered again keeps its first registration.
  template <class Base, class Derived, class... Args>
  static void RegisterType(std::string fullName) {
    static_assert(std::is_base_of_v<Base, Derived>);
    std::function<std::unique_ptr<Base>(Args...)> make = [](Args... args) {
      return std::unique_ptr<Base>(std::make_unique<Derived>(std::forward<Args>(args)...));
    };
    Register(std::move(fullName), typeid(Base), typeid(Derived), std::any(std::move(make)));
  }

  // Creates the type registered as typeFullName, else the one registered as fallbackTypeFullName
  // (when not empty), with these constructor arguments. A type registered as another base or
  // with other arguments is an error (logged) and the fallback is used. Null when none resolves.
  template <class T, class... Args>
  static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                      std::string_view fallbackTypeFullName, Args&&... args) {
    using Factory = std::function<std::unique_ptr<T>(Args...)>;
    for (std::string_view name : {typeFullName, fallbackTypeFullName}) {
      if (name.empty()) continue;
      const std::any* factory = Find(name, typeid(T));
      if (!factory) continue;
      if (const auto* make = std::any_cast<Factory>(factory)) return (*make)(std::forward<Args>(args)...);
      ReportWrongArguments(name);
    }
    return nullptr;
  }

  // The registered full name of an object's dynamic type; "" when the type is not registered.
  template <class T>
  static std::string_view FullTypeName(const T& instance) {
    return FullTypeName(std::type_index(typeid(instance)));
  }
  static std::string_view FullTypeName(std::type_index type);

  // Full names of the registered types of the given base (of any of the given bases), in
  // registration order.
  static std::vector<std::string> GetInheritedClassTypes(std::type_index baseType);
  static std::vector<std::string> GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes);

  // The input without any white-space character.
  static std::string RemoveWhitespace(std::string_view input);

 private:
  static void Register(std::string fullName, std::type_index base, std::type_index type, std::any factory);
  // The factory registered under name; null when unknown. A type of another base is logged.
  static const std::any* Find(std::string_view name, std::type_index base);
  static void ReportWrongArguments(std::string_view name);
};

}  // namespace Orvane::MarketingSDK::Core
