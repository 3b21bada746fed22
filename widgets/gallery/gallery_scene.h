#pragma once
// The widget gallery as a scene of its own ("Gallery"): a canvas with a backdrop, the page title,
// the pages of GalleryPages() and the arrows and dots that switch them.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Orvane::UI::Widgets {

class WidgetGallery;

inline constexpr const char* kGallerySceneName = "Gallery";

// Replaces the world's scene with the gallery (at the end of the frame when called during one).
// Registers the widget templates and shaders it needs.
void LoadGalleryScene(engine::World& world);
// Builds the gallery's objects under parent (null: the scene root); returns its component.
WidgetGallery& BuildGallery(engine::GameObject* parent = nullptr);

}  // namespace Orvane::UI::Widgets
