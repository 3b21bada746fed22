#pragma once
// Registers the template builders of the currency family (see docs/widgets.md for their fields).
namespace Orvane::UI::Widgets {

void RegisterCurrencyTemplates();

}  // namespace Orvane::UI::Widgets
