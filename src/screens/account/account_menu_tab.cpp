/*
 * Shows a localized hint about syncing the account and sends the player on to the linking or
 * restoring window. It keeps no state: activation only binds the text, and each button opens its
 * window with an empty payload.
 */
#include "screens/account/account_menu_tab.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void AccountMenuTab::Describe(engine::Members<AccountMenuTab>& members) {
  members.Base<Tab>()
      .Property("TitleDescription", [](const AccountMenuTab&) { return TitleDescription(); })
      .Action("Open", &AccountMenuTab::Open)
      .ForCode()
      .Action("OpenLinkAccountMenu", &AccountMenuTab::OpenLinkAccountMenu)
      .Action("OpenRestoreAccountMenu", &AccountMenuTab::OpenRestoreAccountMenu);
}

std::string AccountMenuTab::TitleDescription() {
  // The service name is an argument rather than part of the term, so each translation can place it
  // where its grammar needs it.
  return Format(LocalizationTerms::Get("AccountSyncHint_1"), std::string("Google Play"));
}

void AccountMenuTab::ActivateCore(const std::any&) { MakeBindReadyAndRebindAll(); }

void AccountMenuTab::OpenLinkAccountMenu() { WidgetServices::OpenTab(WindowId::AccountLinking, 0, {}); }

void AccountMenuTab::OpenRestoreAccountMenu() { WidgetServices::OpenTab(WindowId::AccountRestore, 0, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AccountMenuTab)
