#pragma once
// The widget gallery: one page per widget family, one shown at a time, switched by the on-screen
// arrows and the left and right arrow keys (wrapping round). It is how a game developer sees
// what the library offers: each widget with its defaults and buttons that drive it. Where it was
// opened from something to return to, its back button and the Escape key leave it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class WidgetGallery : public engine::Behaviour {
 public:
  struct Page {
    std::string title;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> dot;  // its marker in the row of dots
  };

  std::vector<Page> pages;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> counterText;  // "2 / 4"
  // Where the gallery leaves to; none: there is no way out (the gallery is the whole run).
  std::function<void()> onBack;

  void ShowPage(int index);  // wraps round
  void NextPage() { ShowPage(_current + 1); }
  void PreviousPage() { ShowPage(_current - 1); }
  int currentPage() const { return _current; }
  // Leaves the gallery through onBack (once: the scene that replaces it removes the gallery).
  void Back();

 protected:
  void Start() override;
  void Update() override;

 private:
  int _current = 0;
  bool _left = false;
};

}  // namespace Orvane::UI::Widgets
