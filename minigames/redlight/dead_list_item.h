#pragma once
// One entry of the elimination feed: the portrait image, its screen-space transform, and the
// group its appearance fades.
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

struct DeadListItem {
  engine::Ref<engine::Image> item;
  engine::Ref<engine::GameObject> rectTransform;
  engine::Ref<engine::CanvasGroup> group;
  double shownAt = 0.0;  // game time it appeared
};
