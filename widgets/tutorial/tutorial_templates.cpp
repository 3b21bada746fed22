/*
 * Turns JSON data into tutorial hint objects, with one builder function for each kind of hint. A
 * builder hands BuildHint its component type, an object name and a fill lambda; BuildHint makes
 * the root, the images and the component, then calls the lambda to read the numbers that belong to
 * that kind. RegisterTutorialTemplates ties the builders to their template names, so it has to run
 * before a template is asked for by one of those names.
 */
#include "widgets/tutorial/tutorial_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/tutorial/tutorial_drag_drop_widget.h"
#include "widgets/tutorial/tutorial_eight_widget.h"
#include "widgets/tutorial/tutorial_hold_widget.h"
#include "widgets/tutorial/tutorial_slider_widget.h"
#include "widgets/tutorial/tutorial_swipe_widget.h"
#include "widgets/tutorial/tutorial_tap_widget.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kCanvasLength;
using engine::JsonRange::kDegrees;
using engine::JsonRange::kSeconds;
using nlohmann::json;

// The root, the optional parts drawn under the hand, the ring and the hand (drawn last), and the
// hint component with both images; fill reads the hint's own fields.
template <class Hint, class Fill>
GameObject* BuildHint(const json& data, GameObject* parent, const char* name, Fill fill) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, name, parent);
  // Both images are required for every kind, because TutorialWidget::OnEnable starts no sequence
  // unless it has the two of them. The drop target is left to the one builder that needs it.
  Require(r, "hand");
  Require(r, "ring");
  // The order of these three reads sets the layering: the ring covers the drop target and the hand
  // covers the ring. Reading the hand first would put it beneath both.
  engine::Image* target = ReadImagePart(r, "dropTarget", *root);
  engine::Image* ring = ReadImagePart(r, "ring", *root);
  engine::Image* hand = ReadImagePart(r, "hand", *root);
  auto* hint = root->AddComponent<Hint>();
  hint->handImage = hand;
  hint->tapImage = ring;
  // target is passed on even when the data has no drop target, so a fill that uses it must check
  // for null.
  fill(r, *hint, target);
  // Has to come after fill: any earlier and the kind's own keys, such as pauseTime, would not have
  // been read yet.
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildTap(const json& data, GameObject* parent) {
  return BuildHint<TutorialTapWidget>(data, parent, "TutorialTap",
                                      [](const JsonReader& r, TutorialTapWidget& w, auto) {
                                        r.Read("pauseTime", w.pauseTime, kSeconds);
                                        // This time covers press and release together: 0.5 gives
                                        // 0.25 s for each.
                                        r.Read("animationTime", w.animationTime, kSeconds);
                                      });
}

GameObject* BuildHold(const json& data, GameObject* parent) {
  return BuildHint<TutorialHoldWidget>(data, parent, "TutorialHold",
                                       [](const JsonReader& r, TutorialHoldWidget& w, auto) {
                                         // The three phases are separate times, so lengthening the
                                         // hold leaves the press and the pause as they were.
                                         r.Read("pauseTime", w.pauseTime, kSeconds);
                                         r.Read("tapAnimationTime", w.tapAnimationTime, kSeconds);
                                         r.Read("holdAnimationTime", w.holdAnimationTime, kSeconds);
                                       });
}

GameObject* BuildSwipe(const json& data, GameObject* parent) {
  return BuildHint<TutorialSwipeWidget>(data, parent, "TutorialSwipe",
                                        [](const JsonReader& r, TutorialSwipeWidget& w, auto) {
                                          // Angle and distance together give the path: 90 and 400
                                          // mean a swipe of 400 straight up.
                                          r.Read("swipeAngle", w.swipeAngle, kDegrees);
                                          r.Read("swipeDistance", w.swipeDistance, kCanvasLength);
                                          r.Read("pauseTime", w.pauseTime, kSeconds);
                                          r.Read("tapAnimationTime", w.tapAnimationTime, kSeconds);
                                          r.Read("swipeAnimationTime", w.swipeAnimationTime, kSeconds);
                                        });
}

GameObject* BuildSlider(const json& data, GameObject* parent) {
  return BuildHint<TutorialSliderWidget>(data, parent, "TutorialSlider",
                                         [](const JsonReader& r, TutorialSliderWidget& w, auto) {
                                           // The keys differ from those of the swipe hint:
                                           // swipeAngle in a slider's data is not read here.
                                           r.Read("slideAngle", w.slideAngle, kDegrees);
                                           r.Read("slideDistance", w.slideDistance, kCanvasLength);
                                           r.Read("pauseTime", w.pauseTime, kSeconds);
                                           r.Read("tapAnimationTime", w.tapAnimationTime, kSeconds);
                                           r.Read("slideAnimationTime", w.slideAnimationTime, kSeconds);
                                         });
}

GameObject* BuildDragDrop(const json& data, GameObject* parent) {
  return BuildHint<TutorialDragDropWidget>(
      data, parent, "TutorialDragDrop",
      [](const JsonReader& r, TutorialDragDropWidget& w, engine::Image* target) {
        // BuildHint treats the drop target as optional, so the demand for it is made here.
        Require(r, "dropTarget");
        // The widget keeps the target's rect transform, not its image. Without an image the field
        // stays as the component set it.
        if (target) w.dropTarget = &target->rectTransform();
        r.Read("pauseTime", w.pauseTime, kSeconds);
        r.Read("tapAnimationTime", w.tapAnimationTime, kSeconds);
        r.Read("moveAnimationTime", w.moveAnimationTime, kSeconds);
      });
}

GameObject* BuildEight(const json& data, GameObject* parent) {
  return BuildHint<TutorialEightWidget>(data, parent, "TutorialEight",
                                        [](const JsonReader& r, TutorialEightWidget& w, auto) {
                                          // This kind reads no pauseTime, unlike the other five.
                                          r.Read("animationTime", w.animationTime, kSeconds);
                                          r.Read("shapeSize", w.shapeSize, kCanvasLength);
                                        });
}

}  // namespace

// The builders are local to this source file, so registration is how other code reaches them. A
// new kind needs a line here besides its builder.
void RegisterTutorialTemplates() {
  engine::Templates::RegisterBuilder("Widgets.TutorialTap", BuildTap);
  engine::Templates::RegisterBuilder("Widgets.TutorialHold", BuildHold);
  engine::Templates::RegisterBuilder("Widgets.TutorialSwipe", BuildSwipe);
  engine::Templates::RegisterBuilder("Widgets.TutorialSlider", BuildSlider);
  engine::Templates::RegisterBuilder("Widgets.TutorialDragDrop", BuildDragDrop);
  engine::Templates::RegisterBuilder("Widgets.TutorialEight", BuildEight);
}

}  // namespace Orvane::UI::Widgets
