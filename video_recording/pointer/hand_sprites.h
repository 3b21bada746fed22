#pragma once
// The pointer's three hand sprites, drawn in code (no outside artwork): a hand pointing up with
// its index finger, as a white cartoon glove, a cartoon hand in skin tone, and a slender hand with
// soft shading and a painted nail. Each sprite's pivot is the fingertip, the pointer's hot spot.
#include <memory>

#include "video_recording/recording_enums.h"

namespace engine {
class Sprite;
}

namespace Orvane::Creative::VideoRecording {

// The sprite of a style, made once per process; HandCartoonSkin's for a value outside the
// enumeration.
std::shared_ptr<engine::Sprite> HandSprite(PointerStyle style);

}  // namespace Orvane::Creative::VideoRecording
