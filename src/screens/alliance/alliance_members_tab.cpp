/*
 * Shows an alliance's members as one flat list in which rank headers and members share a single
 * index. ActivateCore picks the alliance, requests its members and returns; the reply reaches
 * OnMembersInfoChanged, which has Listed turn it into _data and refreshes the scroll. The scroll
 * then asks GetItemType which template an index needs and GetListItem to fill it.
 */
#include "screens/alliance/alliance_members_tab.h"

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/rank_header.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Alliance_MembershipTab;

namespace {

constexpr int kMemberType = 0;
constexpr int kRankType = 1;
// Rows are placed by these heights; their width follows the list.
constexpr float kMemberHeight = 120;
constexpr float kRankHeight = 72;

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("MemberTemplate", &Self::MemberTemplate)
      .Field("RankTemplate", &Self::RankTemplate)
      .Property("ShowLoading", &Self::ShowLoading);
}

void Self::Open(const Ref<AllianceInfo>& info) { WidgetServices::OpenTab(WindowId::Alliance, 1, info); }

// Numbers the entries from 0 without gaps, so the keys match the indexes below GetItemCount. With
// one member in the first group and two in the second, 0 is a header, 1 a member, 2 a header, and
// 3 and 4 members.
std::map<int, Self::Entry> Self::Listed(const std::vector<Ref<UserInfoOnlineStatus>>& members) {
  std::map<int, Entry> data;
  int position = 0;
  for (const auto& [rank, ofRank] : GroupByRank(members)) {
    data.emplace(position++, rank);
    for (const auto& member : ofRank) data.emplace(position++, member);
  }
  return data;
}

void Self::ActivateCore(const std::any& data) {
  Ref<AllianceInfo> info;
  if (const auto* given = std::any_cast<Ref<AllianceInfo>>(&data)) info = *given;
  auto& alliances = State().AlliancesManager();
  // Opened without an alliance, the tab falls back to the player's own.
  if (!info) info = alliances.UserAllianceInfo();
  if (HistoryMovingForward() && _infiniteScroll) _infiniteScroll->RebuildContent();
  alliances.SubscribeOnExpelFromAlliance(Activation(), [this] {
    if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->CloseAll();
  });
  // Set before the members are requested, because GetListItem passes it to each member row.
  _isMyAlliance = alliances.IsMyAlliance(info);
  if (GenericWindow* window = ParentWindow(); window && info) window->SetLocalizedTitle(info->AllianceName.Value());
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !info || !info->AllianceId) return;
  // Loading shows only while there are no entries yet; later activations keep the earlier rows
  // until the reply comes.
  _loading = _data.empty();
  rpc->GetAllianceMembers(info->AllianceId)->Then(Activation(), [this](const Ref<AllianceMembersList>& list) {
    OnMembersInfoChanged(list);
  });
  MakeBindReadyAndRebindAll();
}

void Self::OnMembersInfoChanged(const Ref<AllianceMembersList>& list) {
  _loading = false;
  // A null reply ends the loading state but leaves the earlier entries in place.
  if (list) _data = Listed(list->MembersOnline);
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  RebindAll();
}

int Self::GetItemType(int index) {
  const auto found = _data.find(index);
  // An index outside the list has no type, and -1 matches neither template.
  if (found == _data.end()) return -1;
  return std::holds_alternative<AllianceMemberRank>(found->second) ? kRankType : kMemberType;
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int itemType,
                                                      const engine::Handle<engine::SceneObject>& view) {
  const auto found = _data.find(index);
  if (found == _data.end()) return view;
  // The itemType must be the one GetItemType gives for this index: std::get throws if the entry
  // holds the other alternative. A reused view must likewise come from the template of the same
  // type, since its component is fetched by class.
  if (itemType == kRankType && RankTemplate) {
    engine::Handle<engine::SceneObject> made =
        view ? view : engine::SceneCloner::Clone(RankTemplate->Object(), _itemsContainer);
    made->SetActive(true);
    AllianceWindows::FillWidth(*made, kRankHeight);
    made->GetComponent<AllianceRankItem>()->Init(std::get<AllianceMemberRank>(found->second));
    return made;
  }
  if (itemType == kMemberType && MemberTemplate) {
    engine::Handle<engine::SceneObject> made =
        view ? view : engine::SceneCloner::Clone(MemberTemplate->Object(), _itemsContainer);
    made->SetActive(true);
    AllianceWindows::FillWidth(*made, kMemberHeight);
    made->GetComponent<GenericAllianceMemberWidget>()->Init(*std::get<Ref<UserInfoOnlineStatus>>(found->second),
                                                            _isMyAlliance);
    return made;
  }
  return view;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_MembershipTab)
