// The gallery's countdown page: the four countdowns with buttons that start them.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time_span.h"
#include "engine/services/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/countdown/countdown_clock_widget.h"
#include "widgets/countdown/countdown_image_widget.h"
#include "widgets/countdown/countdown_real_clock_widget.h"
#include "widgets/countdown/countdown_text_widget.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"

namespace Orvane::UI::Widgets {
namespace {

// The next whole `unit` of the local wall clock after now.
engine::DateTime NextWhole(engine::TimeSpan unit) {
  // Cuts the ticks down to a whole unit and adds one unit: at 14:05:20 a unit of one minute gives
  // 14:05:00 plus a minute, 14:06:00. Exactly on a boundary the result is the next one, so it is
  // always later than now. The unit must not be zero, because the remainder divides by it. The
  // clock is read once, so both uses of now agree.
  const engine::DateTime now = engine::WallClock::Current().Now();
  return engine::DateTime(now.Ticks() - now.Ticks() % unit.Ticks(), now.Kind()) + unit;
}

}  // namespace

void BuildCountdownPage(GalleryPageBuilder& page) {
  auto status = page.StatusLine();
  // Four equal cards in a grid of two by two, made before the widgets so that those are drawn over
  // them.
  for (float x : {-265.0f, 265.0f})
    for (float y : {420.0f, -270.0f}) page.Card({x, y}, {500, 640});

  auto clock = page.Place<CountdownClockWidget>("Widgets/Countdown/CountdownClock", {-265, 500});
  page.Caption("CountdownClockWidget", {-265, 270});
  page.Caption("warning pulse in the last 3 s", {-265, 225}, 26);
  // Nothing blocks the button during a countdown, so StartCountdown may be called again while one
  // is still running.
  page.Button("Start 10 s", {-265, 150}, [clock] {
    if (clock) clock->StartCountdown(10.0f);
  });
  if (clock)
    clock->OnCountdownFinished.Add([status] { status("CountdownClockWidget: OnCountdownFinished"); },
                                   clock.get());

  auto text = page.Place<CountdownTextWidget>("Widgets/Countdown/CountdownText", {265, 500});
  page.Caption("CountdownTextWidget", {265, 270});
  page.Caption("m:ss, colour and size pulse", {265, 225}, 26);
  // Starting above one minute lets the m:ss display pass a minute change: 1:15 down to 1:00, then
  // 0:59.
  page.Button("Start 75 s", {265, 150}, [text] {
    if (text) text->StartCountdown(75.0f);
  });
  if (text)
    text->OnCountdownFinished.Add([status] { status("CountdownTextWidget: OnCountdownFinished"); },
                                  text.get());

  auto real = page.Place<CountdownRealClockWidget>("Widgets/Countdown/CountdownRealClock", {-265, -190});
  page.Caption("CountdownRealClockWidget", {-265, -420});
  page.Caption("hh:mm to a wall-clock moment", {-265, -465}, 26);
  // The target is worked out at the press, not when the page is built. Pressed at 14:05:20 it is
  // 14:06:00, 40 s away, while the second argument is still the full minute.
  page.Button(
      "Next minute", {-380, -540},
      [real] {
        if (real)
          real->StartCountdown(NextWhole(engine::TimeSpan::FromMinutes(1)), engine::TimeSpan::FromMinutes(1));
      },
      220);
  // Same scheme with an hour: pressed at 14:05:20, the target is 15:00:00, 54 minutes and 40
  // seconds away.
  page.Button(
      "Next hour", {-150, -540},
      [real] {
        if (real)
          real->StartCountdown(NextWhole(engine::TimeSpan::FromHours(1)), engine::TimeSpan::FromHours(1));
      },
      220);
  if (real)
    real->OnCountdownFinished.Add([status] { status("CountdownRealClockWidget: OnCountdownFinished"); },
                                  real.get());

  auto images = page.Place<CountdownImageWidget>("Widgets/Countdown/CountdownImage", {265, -190});
  page.Caption("CountdownImageWidget", {265, -420});
  page.Caption("number sprites, then the final one", {265, -465}, 26);
  // No length is passed, unlike in the other three countdowns; it comes from the widget's own
  // settings.
  page.Button("3 2 1 GO", {265, -540}, [images] {
    if (images) images->StartCountdown(false);
  });
  if (images)
    images->OnCountdownFinished.Add([status] { status("CountdownImageWidget: OnCountdownFinished"); },
                                    images.get());
}

}  // namespace Orvane::UI::Widgets
