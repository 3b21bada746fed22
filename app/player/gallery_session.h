#pragma once
// Binds a player run to the widget gallery: builds the gallery scene into the player's world and
// gives the debug panel a section that switches its pages.
#include <functional>

namespace app {

class Player;

class GallerySession {
 public:
  explicit GallerySession(Player& player) : _player(player) {}

  // Replaces the world's scene with the gallery (at the end of the frame during one) and adds
  // the debug section once. back, when given, is the gallery's way out (its back button, Escape).
  void Load(std::function<void()> back = {});

 private:
  void DrawDebugSection() const;

  Player& _player;
  bool _sectionAdded = false;
};

}  // namespace app
