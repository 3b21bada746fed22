#include "widgets/widget_templates.h"

#include "widgets/countdown/countdown_templates.h"
#include "widgets/images/image_templates.h"
#include "widgets/progress/progress_templates.h"
#include "widgets/rows/row_templates.h"

namespace Orvane::UI::Widgets {

void RegisterWidgetTemplates() {
  // One line per family.
  RegisterCountdownTemplates();
  RegisterProgressTemplates();
  RegisterImageTemplates();
  RegisterRowTemplates();
}

}  // namespace Orvane::UI::Widgets
