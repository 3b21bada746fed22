#pragma once
// One entry of the elimination feed: the portrait image and its screen-space transform.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

struct DeadListItem {
  engine::Ref<engine::Image> item;
  engine::Ref<engine::GameObject> rectTransform;
};
