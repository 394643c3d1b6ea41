/*
 * Shows one localized text and keeps no copy of it: each activation rebinds the page, and the
 * bound property asks the localization service again.
 */
#include "screens/support/information_tab.h"

#include "engine/templates/component_members.h"
#include "model/localization/localization_service.h"

namespace orbisk {

void InformationTab::Describe(engine::Members<InformationTab>& members) {
  members.Base<Tab>().Property("Text", [](const InformationTab&) { return Text(); });
}

std::string InformationTab::Text() { return LocalizationService::Current().Get("GameRules_Text"); }

void InformationTab::ActivateCore(const std::any&) { RebindAll(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InformationTab)
