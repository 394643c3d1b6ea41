/*
 * Fills the market's aid list with alliance members grouped by rank. Activation shows the list
 * kept from the last reply, if there is one, and asks the server for a new one, which replaces it.
 * A search filters that kept list without a new request. Both go through FillMembersList, which
 * rebuilds the rows and the count behind NoMembersShown.
 */
#include "screens/market/market_aid_tab.h"

#include "engine/templates/component_members.h"
#include "net/action_service_client.h"
#include "state/alliances_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/rank_header.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void Market_AidTab::Describe(engine::Members<Market_AidTab>& members) {
  using Self = Market_AidTab;
  members.Base<AnItemsTab>()
      .Field("MemberTemplate", &Self::MemberTemplate)
      .Field("RankTemplate", &Self::RankTemplate)
      .Property("SearchText", &Self::SearchText)
      .Property("NotInClan", &Self::NotInClan)
      .Property("CanSendCaravan", &Self::CanSendCaravan)
      .Property("IsLoading", &Self::IsLoading)
      .Property("NoMembersShown", &Self::NoMembersShown)
      .Action("Search", &Self::Search)
      .Action("Open", &Self::Open)
      .ForCode();
}

// A null alliance info is what marks a player outside an alliance.
bool Market_AidTab::NotInClan() const { return !State().AlliancesManager().UserAllianceInfo(); }

bool Market_AidTab::CanSendCaravan() const {
  return State().MapManager().Context().UserMarches().AvailableMarchesCount() > 0;
}

void Market_AidTab::Open(const std::any& data) { ActivateCore(data); }

void Market_AidTab::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(_itemsContainer);
  // Cleared before filling, so that an empty search field goes with the full list.
  SearchText.clear();
  if (_list) FillMembersList(*_list);
  if (!NotInClan()) {
    const auto& alliance = State().AlliancesManager().UserAllianceInfo();
    if (auto* rpc = WidgetServices::Rpc(); rpc && alliance->AllianceId) {
      // The reply is bound to this activation, since the handler uses the tab directly.
      rpc->GetAllianceMembers(alliance->AllianceId)->Then(Activation(), [this](const Ref<AllianceMembersList>& reply) {
        if (!reply) return;
        _list = reply->MembersOnline;
        FillMembersList(*_list);
        RebindAll();
      });
    }
  }
  // CanSendCaravan depends on the free marches, so each march change rebinds the tab.
  State().MapManager().Context().UserMarches().SubscribeOnChanged(Activation(),
                                                                  [this](const Ref<MarchInfo>&) { RebindAll(); });
  MakeBindReadyAndRebindAll();
}

void Market_AidTab::Search() {
  // Before the members have come (or outside an alliance) there is nothing to filter.
  if (!_list) return;
  // Filters the full list, not the rows shown, so a shorter search brings members back.
  FillMembersList(MembersNamed(*_list, SearchText));
  RebindAll();
}

void Market_AidTab::FillMembersList(const std::vector<Ref<UserInfoOnlineStatus>>& members) {
  if (!_itemsContainer || !MemberTemplate || !RankTemplate) return;
  AnItemsPanel::ClearContainer(_itemsContainer);
  AnItemsPanel::AddEmptySpriteToViewport(_itemsContainer);
  _shownMembers.clear();
  for (const auto& [rank, ofRank] : GroupByRank(members)) {
    auto header = AnItemsPanel::SpawnWidget(_itemsContainer, RankTemplate, true);
    header->Init(rank);
    for (const auto& member : ofRank) {
      auto row = AnItemsPanel::SpawnWidget(_itemsContainer, MemberTemplate, true);
      row->InitForHelp(*member);
      _shownMembers.push_back(member);
    }
  }
  // Headers are not counted: an empty search result gives 0.
  _shown = _shownMembers.size();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Market_AidTab)
