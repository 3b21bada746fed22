/*
 * Keeps one reset per name and runs them in order of first registration.
 */
#include "engine/core/access_points.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Built on the first call, so static initialisers in other files can register before main.
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
  static std::vector<std::pair<std::string, std::function<void()>>> entries;
  return entries;
}
}  // namespace

void AccessPoints::Register(const char* name, std::function<void()> reset) {
  for (auto& [n, fn] : Entries())
    if (n == name) {
      // A repeated name keeps its place in the order.
      fn = std::move(reset);
      return;
    }
  Entries().emplace_back(name, std::move(reset));
}

void AccessPoints::ResetAll() {
  for (auto& [name, fn] : Entries()) fn();
}

}  // namespace engine
