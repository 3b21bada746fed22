/*
 * Gathers the registration of the widget families into one call for start-up code.
 */
#include "widgets/widget_templates.h"

#include "widgets/buttons/button_templates.h"
#include "widgets/countdown/countdown_templates.h"
#include "widgets/currency/currency_templates.h"
#include "widgets/feedback/feedback_templates.h"
#include "widgets/images/image_templates.h"
#include "widgets/joystick/joystick_templates.h"
#include "widgets/progress/progress_templates.h"
#include "widgets/rows/row_templates.h"
#include "widgets/tutorial/tutorial_templates.h"

namespace Orvane::UI::Widgets {

// A new family needs its include above and its call here, or its templates stay unknown to games
// that rely on this function.
void RegisterWidgetTemplates() {
  // One line per family.
  RegisterCountdownTemplates();
  RegisterProgressTemplates();
  RegisterImageTemplates();
  RegisterRowTemplates();
  // Adds six names, from Widgets.TutorialTap to Widgets.TutorialEight.
  RegisterTutorialTemplates();
  RegisterButtonTemplates();
  RegisterFeedbackTemplates();
  RegisterJoystickTemplates();
  RegisterCurrencyTemplates();
}

}  // namespace Orvane::UI::Widgets
