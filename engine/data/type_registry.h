#pragma once
// Types by full name ("Studio.Library.Module.TypeName"): create an instance by
// name with constructor arguments, tell an instance's registered name, list the types derived
// from a base in registration order. Each module registers its types in its Register...()
// function (never from static initialisers). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class TypeRegistry {
 public:
  // Registers T as a Base under fullName, made with the constructor T(Args...). Arguments are
  // passed by value (use pointers for objects). Registering the same name, base and
  // arguments again replaces the entry in place.
  template <class T, class Base, class... Args>
  static void Register(std::string fullName) {
    static_assert(std::is_base_of_v<Base, T>, "T must derive from Base");
    static_assert(std::is_constructible_v<T, Args...>, "T has no constructor taking Args");
    using Factory = std::function<std::unique_ptr<Base>(Args...)>;
    auto factory = std::make_shared<Factory>(
        [](Args... args) -> std::unique_ptr<Base> { return std::make_unique<T>(std::move(args)...); });
    Add(Entry{std::move(fullName), typeid(T), typeid(Base), typeid(Factory), std::move(factory)});
  }

  // A new instance of the type registered under fullName, or null: silently when the name is
  // unknown, with a logged error when the type is no Base or has no constructor taking Args
  // (which must be the registered argument types exactly; give them explicitly when the
  // arguments you hold are of derived types).
  template <class Base, class... Args>
  static std::unique_ptr<Base> Create(std::string_view fullName, Args... args) {
    using Factory = std::function<std::unique_ptr<Base>(Args...)>;
    const void* factory = FindFactory(fullName, typeid(Base), typeid(Factory));
    if (factory == nullptr) return nullptr;
    return (*static_cast<const Factory*>(factory))(std::move(args)...);
  }

  // The full name T's dynamic type was registered under; empty when it was not.
  template <class T>
  static std::string_view FullNameOf(const T& instance) {
    static_assert(std::is_polymorphic_v<T>, "needs a polymorphic type to see the dynamic type");
    return NameOfType(typeid(instance));
  }
  template <class T>
  static std::string_view FullNameOf() {
    return NameOfType(typeid(T));
  }

  // Full names of the types registered as a Base, in registration order.
  template <class Base>
  static std::vector<std::string> DerivedTypesOf() {
    return NamesWithBase(typeid(Base));
  }

  static bool IsRegistered(std::string_view fullName);
  // Forgets every type (test worlds start without any).
  static void Clear();

 private:
  struct Entry {
    std::string fullName;
    std::type_index type, base, signature;
    std::shared_ptr<const void> factory;
  };
  static std::vector<Entry>& Entries();
  static void Add(Entry entry);
  static const void* FindFactory(std::string_view fullName, std::type_index base, std::type_index signature);
  static std::string_view NameOfType(std::type_index type);
  static std::vector<std::string> NamesWithBase(std::type_index base);
};

}  // namespace engine
