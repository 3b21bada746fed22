#pragma once
// One entry of the elimination feed: the portrait image and its screen-space transform.
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
namespace MiniGames::RedLight::Scripts {
class RaceImage;
}

struct DeadListItem {
  engine::Ref<MiniGames::RedLight::Scripts::RaceImage> item;
  engine::Ref<engine::GameObject> rectTransform;
};
