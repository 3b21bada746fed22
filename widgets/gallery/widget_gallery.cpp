/*
 * Keeps exactly one page current and makes roots, dots, title and counter agree with it. Arrow
 * keys and on-screen arrows both end in ShowPage.
 */
#include "widgets/gallery/widget_gallery.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {
namespace {
const engine::Color kDotOn{1.0f, 0.77f, 0.24f, 1.0f};
const engine::Color kDotOff{1.0f, 1.0f, 1.0f, 0.3f};
}  // namespace

void WidgetGallery::Start() { ShowPage(_current); }

void WidgetGallery::ShowPage(int index) {
  if (pages.empty()) return;
  const int count = static_cast<int>(pages.size());
  // The second modulo handles stepping back from the first page: with ten pages, -1 % 10 is -1,
  // plus 10 is 9, the last page.
  _current = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) {
    const Page& page = pages[size_t(i)];
    if (page.root) page.root->SetActive(i == _current);
    if (page.dot) page.dot->SetColor(i == _current ? kDotOn : kDotOff);
  }
  if (titleText) titleText->SetText(pages[size_t(_current)].title);
  if (counterText) counterText->SetText(fmt::format("{} / {}", _current + 1, count));
}

void WidgetGallery::Back() {
  if (!onBack || _left) return;
  // Set before the call, so a further press cannot run onBack twice.
  _left = true;
  onBack();
}

void WidgetGallery::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) NextPage();
  if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) PreviousPage();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

}  // namespace Orvane::UI::Widgets
