#pragma once
// Process-wide access points (static instances, static events) register a reset here, so a
// test world can put every one of them back to its first state.
#include <functional>

namespace engine {

class AccessPoints {
 public:
  static void Register(const char* name, std::function<void()> reset);
  static void ResetAll();
};

}  // namespace engine
