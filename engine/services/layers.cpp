/*
 * Keeps the layer names in a WorldLocal table indexed by layer number, and turns names into
 * numbers and bit masks.
 */
#include "engine/services/layers.h"

#include <array>

#include "engine/core/world_local.h"

namespace engine {
namespace {
using Table = std::array<std::string, Layers::kCount>;

Table BuiltIn() {
  Table n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

struct Named {
  Table names = BuiltIn();
};
Table& Names() {
  static WorldLocal<Named> slot;
  return slot.Get().names;
}
}  // namespace

const std::string& Layers::LayerToName(int layer) {
  // Static because the result is returned by reference and must outlive the call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

bool Layers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  Names()[layer] = std::move(name);
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // "Default" and "UI" give bits 0 and 5 under the built-in names, so the mask is 1 + 32 = 33.
  for (std::string_view n : names)
    if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace engine
