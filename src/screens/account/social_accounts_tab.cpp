/*
 * Builds the tab's rows from the server's list of linked services. Showing the tab and a change of
 * the social ids both lead to Refresh, which asks for the list and rebinds at once; OnAccounts
 * takes the answer, rebuilds _accountsList and rebinds again. The collection, NoData and the
 * CanLink properties read that same vector, so a change to it must be followed by a rebind.
 * SetupSocialCollection then hands a bound record to its row widget, together with a way to find
 * the social manager.
 */
#include "screens/account/social_accounts_tab.h"

#include <algorithm>
#include <string>

#include "engine/templates/component_members.h"
#include "engine/ui/selectable.h"
#include "screens/account/linked_user_widget.h"
#include "screens/account/own_account.h"
#include "screens/account/social_service_item_widget.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {
namespace {

using Self = SocialAccountsTab;

Ref<SocialLinkInfo> Unlinked(SocialLinkKind kind) {
  auto row = MakeRef<SocialLinkInfo>();
  row->SocialLinkKindId = static_cast<std::int32_t>(kind);
  return row;
}

// Each row's buttons are named after its service ("GooglePlayService.Link"), so that a test or a tutorial tells the
// rows apart.
void NameButtons(engine::SceneObject& row, SocialLinkKind kind) {
  // Inactive buttons are included because a later bind may show one, and it would then still carry
  // the name of the former service.
  for (const auto& button : row.GetComponentsInChildren<engine::ui::Selectable>(engine::Inactive::Include)) {
    auto& object = button->Object();
    const std::string& name = object.Name();
    // Cutting at the last dot lets a row be named again and again: "Link" becomes "FB.Link", and
    // the same button set up for the games service becomes "GooglePlayService.Link", not a chain
    // of prefixes.
    const auto dot = name.rfind('.');
    object.SetName(EnumName(kind) + "." + (dot == std::string::npos ? name : name.substr(dot + 1)));
  }
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_userWidget", &Self::_userWidget)
      .Field("_rowsContainer", &Self::_rowsContainer)
      .Property("SocialKind", &Self::SocialKind)
      .ForCode()
      .Property("SocialCollection", &Self::SocialCollection)
      .Property("NoData", &Self::NoData)
      .ForCode()
      .Property("IsLoading", &Self::IsLoading)
      .Property("ShowsNone", [](const Self& self) { return self.NoData() && !self.IsLoading(); })
      .Property("CanLinkFacebook", &Self::CanLinkFacebook)
      .ForCode()
      .Property("CanLinkPlayCenter", &Self::CanLinkPlayCenter)
      .ForCode()
      .Action("SetupSocialCollection", &Self::SetupSocialCollection);
}

SocialLinkKind Self::SocialKind() const { return PlatformSocialKind(); }

bool Self::HasRow(SocialLinkKind kind) const {
  return std::ranges::any_of(_accountsList, [kind](const Ref<SocialLinkInfo>& row) {
    return row && row->SocialLinkKindId == static_cast<std::int32_t>(kind);
  });
}

bool Self::CanLinkFacebook() const { return !SocialServiceItemWidget::IsWebGlPlayer() && !HasRow(SocialLinkKind::FB); }

bool Self::CanLinkPlayCenter() const {
  const auto kind = SocialKind();
  return (kind == SocialLinkKind::GameCenter || kind == SocialLinkKind::GooglePlayService) && !HasRow(kind);
}

void Self::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(_rowsContainer);
  if (_userWidget) _userWidget->Init(OwnLinkedUser(State()));
  State().SocialManager().ListenSocialIdChanged(Activation(), [this](const Ref<SocialIdList>&) { Refresh(); });
  // OnAccounts leaves at least the Facebook row, so once an answer has come a later showing does
  // not start as loading and keeps its old rows.
  _loading = _accountsList.empty();
  Refresh();
}

void Self::Refresh() {
  if (auto task = State().SocialManager().GetLinkedSocialAccounts()) {
    task->Then(Activation(), [this](const Ref<LinkedSocialAccounts>& reply) { OnAccounts(reply); });
  }
  MakeBindReadyAndRebindAll();
}

void Self::OnAccounts(const Ref<LinkedSocialAccounts>& reply) {
  // A null reply counts as an empty list: the old rows go and the rows for services to link are
  // still added.
  _loading = false;
  _accountsList.clear();
  if (reply) {
    for (const auto& row : reply->SocialAccsList)
      if (row) _accountsList.push_back(row);
  }
  // HasRow looks in the list being built, so the server's rows must be in before these two checks.
  // If the server lists just GooglePlayService on a phone with that service, Facebook is added and
  // the games service is not doubled.
  if (!HasRow(SocialLinkKind::FB)) _accountsList.push_back(Unlinked(SocialLinkKind::FB));
  if (CanLinkPlayCenter()) _accountsList.push_back(Unlinked(SocialKind()));
  MakeBindReadyAndRebindAll();
}

// Every bind sets each row up for the record it shows now; the row's actions read its kind when tapped.
void Self::SetupSocialCollection(const CollectionRow& row) {
  const auto* service = std::any_cast<Ref<SocialLinkInfo>>(&row.element);
  auto item = row.row ? row.row->GetComponent<SocialServiceItemWidget>() : engine::Handle<SocialServiceItemWidget>{};
  if (!service || !*service || !item) return;
  // The row gets a function instead of a pointer to the manager, so the tab is looked up at the
  // moment of use.
  item->Init(*service, [self = engine::HandleOf(*this)]() -> SocialManager* {
    return self ? &self->State().SocialManager() : nullptr;
  });
  // This has to follow Init, which sets the kind; before it the widget would still give the kind
  // of its former record.
  NameButtons(*row.row, item->SocialKind());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SocialAccountsTab)
