/*
 * Keeps a table from type names to factories, which RegisterType fills and Create consults.
 */
#include "engine/scene/state_machine_behaviour.h"

#include <map>

namespace engine {
namespace {
// The transparent comparator std::less<> lets Create search by string_view without building a
// string.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Types() {
  static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> types;
  return types;
}
}  // namespace

void StateMachineBehaviour::RegisterType(std::string type, Factory factory) {
  // Registering a name again replaces its factory.
  Types()[std::move(type)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view type,
                                                                     const nlohmann::json& data) {
  const auto it = Types().find(type);
  return it == Types().end() ? nullptr : it->second(data);
}

}  // namespace engine
