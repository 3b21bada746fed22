#pragma once
// The widget library's default sprites by name, painted on first use and shared: shapes to tint
// ("Circle", "Ring", "RoundedBar" and "RoundedPanel" with nine-slice borders, "Star", "Check",
// the arrows, the stage icons) and finished pictures ("Knob", "KnobActive", "Number1" to
// "Number3", "Go", "Gift", "Backdrop"). Templates name them in their "sprite" fields.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace Orvane::UI::Widgets {

class WidgetSprites {
 public:
  // The sprite of that name, or null for a name that is not one of them.
  static std::shared_ptr<engine::Sprite> Get(std::string_view name);
  // Every name Get knows.
  static std::vector<std::string_view> Names();
};

}  // namespace Orvane::UI::Widgets
