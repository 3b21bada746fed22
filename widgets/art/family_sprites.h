#pragma once
// Painted sprites of the hint, feedback, joystick and currency families: "Hand" (a pointing
// hand, fingertip at the top centre), "Coin", "SunRays", the emoji faces "EmojiHappy",
// "EmojiLove", "EmojiSad" and "EmojiAngry", and "Sparkle". WidgetSprites serves them by name.
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Sprite;
}

namespace Orvane::UI::Widgets {

// The names PaintFamilySprite knows.
std::span<const std::string_view> FamilySpriteNames();
// The painted sprite of that name, or null.
std::shared_ptr<engine::Sprite> PaintFamilySprite(std::string_view name);

}  // namespace Orvane::UI::Widgets
