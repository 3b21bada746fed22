#pragma once
// Reading authored values of the race's templates: a field absent from the data keeps its
// value; a field of the wrong type throws with the field's name.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/vector.h"

namespace MiniGames::RedLight::Scripts {

template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    if constexpr (std::is_same_v<T, engine::Vector2>) {
      out = {it->at(0).get<float>(), it->at(1).get<float>()};
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
      out = {it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>()};
    } else {
      out = it->get<T>();
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("field \"") + name + "\": " + e.what());
  }
}

}  // namespace MiniGames::RedLight::Scripts
