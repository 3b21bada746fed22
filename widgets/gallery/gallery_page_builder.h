#pragma once
// What a gallery page is built with: its root (a rectangle over the page area, (0, 0) at its
// centre, reference pixels), widget templates placed on it, small buttons that drive them,
// captions, and a status line that reports the widgets' events.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class GalleryPageBuilder {
 public:
  explicit GalleryPageBuilder(engine::GameObject& page);

  engine::GameObject& page() const { return _page; }
  // A widget template built on the page with its centre at position; null (logged) if it fails.
  engine::GameObject* Place(std::string_view templateName, engine::Vector2 position);
  // The same, answering the placed widget's component T (null if the widget failed or lacks it).
  template <class T>
  engine::Ref<T> Place(std::string_view templateName, engine::Vector2 position) {
    engine::GameObject* widget = Place(templateName, position);
    return widget ? widget->GetComponent<T>() : nullptr;
  }
  // A button with a label that runs onClick when pressed; its object is named by the label's
  // letters and digits and "Button".
  engine::GameObject* Button(std::string_view label, engine::Vector2 position, std::function<void()> onClick,
                             float width = 230.0f);
  // A line of text (the widget's type name under it, a hint...).
  engine::Text* Caption(std::string_view text, engine::Vector2 position, int fontSize = 34,
                        engine::Color colour = {0.72f, 0.77f, 0.9f, 1.0f});
  // A dim rounded card behind a group of widgets.
  engine::GameObject* Card(engine::Vector2 position, engine::Vector2 size);
  // Writes to the page's status line (at the page's foot): for the widgets' events. The function
  // outlives the builder.
  std::function<void(std::string_view)> StatusLine();

 private:
  engine::GameObject& _page;
};

}  // namespace Orvane::UI::Widgets
