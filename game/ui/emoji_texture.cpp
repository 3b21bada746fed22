#include "game/ui/emoji_texture.h"

#include <cmath>

#include "engine/ui/texture.h"

namespace UI {

namespace {

constexpr engine::Color32 kClear{0, 0, 0, 0};
constexpr engine::Color32 kFace{255, 204, 51};
constexpr engine::Color32 kOutline{168, 104, 16};
constexpr engine::Color32 kFeature{74, 44, 22};
constexpr engine::Color32 kCheek{255, 150, 120};
constexpr engine::Color32 kTear{90, 170, 255};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from (x, y) to the arc of a circle of radius r around (cx, cy) between the angles.
float ArcDistance(float x, float y, float cx, float cy, float r, float fromAngle, float toAngle) {
  const float angle = std::atan2(y - cy, x - cx);
  if (angle >= fromAngle && angle <= toAngle) return std::fabs(Length(x - cx, y - cy) - r);
  const float ax = cx + r * std::cos(fromAngle), ay = cy + r * std::sin(fromAngle);
  const float bx = cx + r * std::cos(toAngle), by = cy + r * std::sin(toAngle);
  return std::fmin(Length(x - ax, y - ay), Length(x - bx, y - by));
}

// The face in unit coordinates: (0, 0) the centre, 1 the rim; y up.
engine::Color32 Shade(EmojiMood mood, float x, float y) {
  const float r = Length(x, y);
  if (r > 1.0f) return kClear;
  if (r > 0.92f) return kOutline;
  const float eyeY = mood == EmojiMood::Happy ? 0.28f : 0.22f;
  if (Length((x - 0.33f) / 0.11f, (y - eyeY) / 0.17f) < 1.0f) return kFeature;
  if (Length((x + 0.33f) / 0.11f, (y - eyeY) / 0.17f) < 1.0f) return kFeature;
  constexpr float kPi = 3.14159265f;
  if (mood == EmojiMood::Happy) {
    // A smile: the lower arc of a circle centred above the mouth.
    if (ArcDistance(x, y, 0.0f, 0.05f, 0.5f, -kPi * 0.85f, -kPi * 0.15f) < 0.065f) return kFeature;
    if (Length((x - 0.58f) / 0.14f, (y + 0.12f) / 0.09f) < 1.0f) return kCheek;
    if (Length((x + 0.58f) / 0.14f, (y + 0.12f) / 0.09f) < 1.0f) return kCheek;
  } else {
    // A frown: the upper arc of a circle centred below the mouth, and a tear under one eye.
    if (ArcDistance(x, y, 0.0f, -0.75f, 0.42f, kPi * 0.2f, kPi * 0.8f) < 0.06f) return kFeature;
    if (Length((x - 0.36f) / 0.08f, (y + 0.08f) / 0.13f) < 1.0f) return kTear;
  }
  return kFace;
}

}  // namespace

std::shared_ptr<engine::Texture> MakeEmojiTexture(EmojiMood mood, int size) {
  auto texture =
      std::make_shared<engine::Texture>(mood == EmojiMood::Happy ? "EmojiHappy" : "EmojiSad", size, size);
  const float half = static_cast<float>(size) * 0.5f;
  // Made when first drawn (the result panels only).
  texture->GenerateWhenRead([mood, half](int px, int py) {
    return Shade(mood, (static_cast<float>(px) + 0.5f - half) / half,
                 (static_cast<float>(py) + 0.5f - half) / half);
  });
  return texture;
}

}  // namespace UI
