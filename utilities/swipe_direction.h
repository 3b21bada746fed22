#pragma once
// The direction of a swipe recognised at the release of a touch.
#include <cstdint>

namespace Orvane::Utility::GenericUtilities {

enum class SwipeDirection : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace Orvane::Utility::GenericUtilities
