#pragma once
// The widget gallery as a scene of its own ("Gallery"): a canvas with a backdrop, the page title,
// the pages of GalleryPages() and the arrows and dots that switch them.
#include <functional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Orvane::UI::Widgets {

class WidgetGallery;

inline constexpr const char* kGallerySceneName = "Gallery";

// Replaces the world's scene with the gallery (at the end of the frame when called during one).
// Registers the widget templates and shaders it needs. back, when given, is where the gallery
// leaves to: a "BACK" button in its header and the Escape key run it.
void LoadGalleryScene(engine::World& world, std::function<void()> back = {});
// Builds the gallery's objects under parent (null: the scene root); returns its component.
WidgetGallery& BuildGallery(engine::GameObject* parent = nullptr, std::function<void()> back = {});

}  // namespace Orvane::UI::Widgets
