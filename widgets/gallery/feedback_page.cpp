// The gallery's feedback page: emoji bursts, the sun pop, the flip-book, the typewriter text and
// the accuracy bar, whose score a tap anywhere reports.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "widgets/feedback/accuracy_mechanic_widget.h"
#include "widgets/feedback/animated_text_widget.h"
#include "widgets/feedback/emoji_feedback_widget.h"
#include "widgets/feedback/image_sequence_widget.h"
#include "widgets/feedback/japanese_sun_pop.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"

namespace Orvane::UI::Widgets {
void BuildFeedbackPage(GalleryPageBuilder& page) {
  // Copied into the event callbacks below, which run after this function has returned.
  auto status = page.StatusLine();
  page.Card({-265, 470}, {500, 500});
  auto emoji = page.Place<EmojiFeedbackWidget>("Widgets/Feedback/EmojiFeedback", {-265, 520});
  page.Caption("EmojiFeedbackWidget", {-265, 330});
  page.Button(
      "Happy", {-380, 260},
      [emoji] {
        // A press during a burst cuts it short: Play clears the live particles before it emits the
        // new picture.
        if (emoji) emoji->PlayPositiveFeedback();
      },
      210);
  page.Button(
      "Sad", {-150, 260},
      [emoji] {
        if (emoji) emoji->PlayNegativeFeedback();
      },
      210);

  page.Card({265, 470}, {500, 500});
  auto sun = page.Place<JapaneseSunPop>("Widgets/Feedback/JapaneseSunPop", {265, 530});
  page.Caption("JapaneseSunPop", {265, 330});
  page.Button("Pop", {265, 260}, [sun] {
    // Every press starts over from scale 0.01, even in the middle of a pop, since PlayPop resets
    // the scale and the start time.
    if (sun) sun->PlayPop();
  });

  page.Card({-265, 0}, {500, 380});
  auto flipBook = page.Place<ImageSequenceWidget>("Widgets/Feedback/ImageSequence", {-265, 50});
  page.Caption("ImageSequenceWidget", {-265, -90});
  page.Button(
      "Play", {-380, -150},
      [flipBook] {
        // This is a restart and not a resume: Play sets the time back to 0, so after Stop the
        // flip-book begins again at the first sprite.
        if (flipBook) flipBook->Play();
      },
      210);
  page.Button(
      "Stop", {-150, -150},
      [flipBook] {
        if (flipBook) flipBook->Stop();
      },
      210);

  page.Card({265, 0}, {500, 380});
  page.Caption("AnimatedTextWidget", {265, -90});
  auto text = page.Place<AnimatedTextWidget>("Widgets/Feedback/AnimatedText", {265, 60});
  if (text) {
    text->gameObject().transform().SetLocalScale(engine::Vector3(0.5f));  // the card is half the width
    text->OnAnimationFinished.Add([status] { status("AnimatedTextWidget: OnAnimationFinished"); },
                                  text.get());
  }
  page.Button("Restart", {265, -150}, [text] {
    if (text) text->StartAnimation();
  });

  page.Card({0, -450}, {1020, 360});
  auto accuracy = page.Place<AccuracyMechanicWidget>("Widgets/Feedback/AccuracyMechanic", {0, -400});
  page.Caption("AccuracyMechanicWidget: tap anywhere when the pin is in the green", {0, -300}, 28);
  // The score is shown with two decimals, so 0.876 reads as 0.88.
  if (accuracy)
    accuracy->OnUserClicked.Add(
        [status](float score) { status(fmt::format("OnUserClicked: score {:.2f}", score)); }, accuracy.get());
  page.Button(
      "Move zone", {-140, -540},
      [accuracy] {
        if (accuracy) accuracy->SetRandomCorrectAreaPosition();
      },
      260);
  page.Button(
      "Solid zone", {140, -540},
      [accuracy] {
        if (!accuracy) return;
        // Flips between 0 and 0.8. A factor set by the template counts as solid when it is above
        // 0.5, so the first press then goes to 0.
        accuracy->correctAreaSolidifyFactor = accuracy->correctAreaSolidifyFactor > 0.5f ? 0.0f : 0.8f;
        // Turns the zone's centre into a fraction of the range the centre can move in without the
        // zone leaving the bar. With width 0.2 the centre runs from 0.1 to 0.9: 0.1 gives 0, 0.5
        // gives 0.5 and 0.9 gives 1. Handing over the bare centre would shift the zone on each
        // press, for example from 0.1 to 0.18.
        accuracy->SetCorrectAreaPosition((accuracy->correctAreaPosition - accuracy->correctAreaWidth / 2) /
                                         (1.0f - accuracy->correctAreaWidth));
      },
      260);
}

}  // namespace Orvane::UI::Widgets
