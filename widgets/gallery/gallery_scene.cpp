/*
 * Builds the whole gallery as one object tree: event system, canvas, backdrop, header, pages and
 * footer, with a WidgetGallery component on the root. The component is created before the pages
 * because the builders' results, the texts and the dots are stored in it as they come into being.
 * The arrows and the back button only call into that component, which does the switching. Loading
 * it as a scene registers shaders and templates first, then builds the tree in the scene's
 * callback.
 */
#include "widgets/gallery/gallery_scene.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/gallery/widget_gallery.h"
#include "widgets/templates/widget_ui.h"
#include "widgets/widget_shaders.h"
#include "widgets/widget_templates.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::Vector2;

const engine::Color kArrow{0.2f, 0.42f, 1.0f, 1.0f};

engine::Button& ArrowButton(GameObject& parent, const char* sprite, Vector2 position) {
  GameObject* object = CreateUiObject(sprite, &parent, position, {150, 150});
  AddImage(*object, WidgetSprites::Get("Circle"), kArrow);
  GameObject* glyph = CreateUiObject("Glyph", object, {0, 0}, {96, 96});
  // The glyph lies over the circle, so it is kept out of raycasts and presses land on the object
  // that carries the Button.
  AddImage(*glyph, WidgetSprites::Get(sprite), engine::Colors::white)->SetRaycastTarget(false);
  return *object->AddComponent<engine::Button>();
}

// The way out, at the header's left: an arrow and "BACK".
void BackButton(GameObject& header, WidgetGallery& gallery) {
  GameObject* object = CreateUiObject("BackButton", &header, {-395, 45}, {230, 90});
  AddImage(*object, WidgetSprites::Get("RoundedPanel"), kArrow);
  GameObject* glyph = CreateUiObject("Glyph", object, {-72, 0}, {54, 54});
  AddImage(*glyph, WidgetSprites::Get("ArrowLeft"), engine::Colors::white)->SetRaycastTarget(false);
  AddText(*CreateUiObject("Label", object, {22, 0}, {140, 80}), "BACK", 38, engine::Colors::white);
  auto* button = object->AddComponent<engine::Button>();
  button->onClick.Add([&gallery] { gallery.Back(); }, &gallery);
}

}  // namespace

WidgetGallery& BuildGallery(GameObject* parent, std::function<void()> back) {
  GameObject* root = GameObject::Create("WidgetGallery", parent);
  GameObject::Create("EventSystem", root)->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = GameObject::Create("Canvas", root);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1080, 1920});
  canvas->SetMatchWidthOrHeight(0.5f);

  GameObject* backdrop = CreateUiObject("Backdrop", canvasObject);
  Stretch(*backdrop->GetComponent<engine::RectTransform>());
  AddImage(*backdrop, WidgetSprites::Get("Backdrop"), engine::Colors::white)->SetRaycastTarget(false);

  auto* gallery = root->AddComponent<WidgetGallery>();
  GameObject* header = CreateUiObject("Header", canvasObject, {0, 850}, {1080, 200});
  AddText(*CreateUiObject("Library", header, {0, 45}, {1000, 60}), "WIDGET LIBRARY", 34,
          {0.6f, 0.66f, 0.85f, 1});
  // Left empty here: WidgetGallery::Start calls ShowPage, which writes the title and the counter.
  gallery->titleText =
      AddText(*CreateUiObject("Title", header, {0, -25}, {1000, 100}), "", 70, engine::Colors::white);
  // Tested before the move, since a moved-from std::function has no specified content. Without a
  // callback no button is made, and WidgetGallery::Back does nothing.
  if (back) {
    gallery->onBack = std::move(back);
    BackButton(*header, *gallery);
  }

  for (const GalleryPage& page : GalleryPages()) {
    // All pages are built up front in the same place; ShowPage later leaves one of them active.
    GameObject* pageRoot = CreateUiObject(page.title, canvasObject, {0, 40}, {1080, 1500});
    // The builder dies at the end of each turn of the loop, so a page's callbacks must not capture
    // it.
    GalleryPageBuilder builder(*pageRoot);
    page.build(builder);
    // The dot stays null until the footer loop below, which needs the final page count to centre
    // the row.
    gallery->pages.push_back({page.title, pageRoot, nullptr});
  }

  GameObject* footer = CreateUiObject("Footer", canvasObject, {0, -850}, {1080, 200});
  auto& previous = ArrowButton(*footer, "ArrowLeft", {-400, 0});
  previous.onClick.Add([gallery] { gallery->PreviousPage(); }, gallery);
  auto& next = ArrowButton(*footer, "ArrowRight", {400, 0});
  next.onClick.Add([gallery] { gallery->NextPage(); }, gallery);
  const float count = static_cast<float>(gallery->pages.size());
  // Dots stand 56 apart around the middle. With ten pages the first is at (0 - 4.5) * 56 = -252
  // and the last at 252.
  for (size_t i = 0; i < gallery->pages.size(); ++i) {
    GameObject* dot = CreateUiObject(fmt::format("Dot{}", i), footer,
                                     {(static_cast<float>(i) - (count - 1) / 2) * 56, 22}, {30, 30});
    gallery->pages[i].dot = AddImage(*dot, WidgetSprites::Get("Circle"), engine::Colors::white);
  }
  gallery->counterText =
      AddText(*CreateUiObject("Counter", footer, {0, -40}, {300, 60}), "", 34, {0.6f, 0.66f, 0.85f, 1});
  return *gallery;
}

void LoadGalleryScene(engine::World& world, std::function<void()> back) {
  // Both registrations come before the load because the page builders place templates by name
  // while the scene is being built.
  RegisterWidgetShaders();
  RegisterWidgetTemplates();
  world.LoadScene(kGallerySceneName,
                  [back = std::move(back)](engine::Scene&) { BuildGallery(nullptr, back); });
}

}  // namespace Orvane::UI::Widgets
