#pragma once
// Names of the 32 scene layers. Layers 0-7 carry the engine's built-in names; the others are
// unnamed until a scene names them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;

  // The layer's name; "" for an unnamed layer or an index outside 0-31.
  static const std::string& LayerToName(int layer);
  // The first layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // Names a layer (an empty name unnames it); false for an index outside 0-31.
  static bool SetLayerName(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names only.
  static void Reset();
};

}  // namespace engine
