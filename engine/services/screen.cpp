/*
 * Holds the installed Screen in a WorldLocal slot; Current() dereferences it unchecked, so
 * Install() swaps a null for a default FixedScreen.
 */
#include "engine/services/screen.h"

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::unique_ptr<Screen>& Installed() {
  static WorldLocal<ServiceSlot<Screen, FixedScreen>> slot;
  return slot.Get().service;
}
}  // namespace

Screen& Screen::Current() { return *Installed(); }
// Destroys the previous screen, so references from Current() end here.
void Screen::Install(std::unique_ptr<Screen> screen) {
  Installed() = screen ? std::move(screen) : std::make_unique<FixedScreen>();
}
void Screen::ResetToDefault() { Installed() = std::make_unique<FixedScreen>(); }

}  // namespace engine
