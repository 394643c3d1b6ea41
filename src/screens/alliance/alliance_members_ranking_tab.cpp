/*
 * Ranks alliance contributors by points and shows them in a scrolling list. Open sorts the shared
 * list in place and hands it to the window; ActivateCore keeps a copy of its entries in _list, and
 * the scroll then builds rows through GetItemCount and GetListItem. All row data comes from _list,
 * so it has to be set before the scroll is rebuilt.
 */
#include "screens/alliance/alliance_members_ranking_tab.h"

#include <algorithm>
#include <string>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "model/format/data_format_ex.h"
#include "screens/alliance/alliance_windows.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

constexpr float kRowHeight = 120;

}  // namespace

using Self = AllianceMembersRanking_Tab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Property("ShowEmpty", &Self::ShowEmpty);
}

void Self::Sort(std::vector<Ref<AllianceLadderContributorInfo>>& list) {
  // A missing entry counts as 0 points: 500, null, 900 becomes 900, 500, null. Entries with equal
  // points may land in either order, because the sort is not stable.
  std::ranges::sort(list, [](const Ref<AllianceLadderContributorInfo>& a, const Ref<AllianceLadderContributorInfo>& b) {
    return (a ? a->Points : 0) > (b ? b->Points : 0);
  });
}

void Self::Open(const Ref<AllianceLadderContributorsList>& list) {
  if (!list) return;
  Sort(list->List);
  WidgetServices::OpenTab(WindowId::AllianceMembersRanking, 0, list);
}

void Self::ShowPlayerInfo(const Ref<UserId>& id) {
  if (id) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, id);
}

void Self::ActivateCore(const std::any& data) {
  const auto* given = std::any_cast<Ref<AllianceLadderContributorsList>>(&data);
  // The list is replaced only on forward navigation; otherwise the rows already held stay.
  if (HistoryMovingForward() && given && *given) {
    _list = (*given)->List;
    if (_infiniteScroll) _infiniteScroll->RebuildContent();
  }
  MakeBindReadyAndRebindAll();
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || index >= GetItemCount() || !_itemTemplate) return view;
  // A view passed in is reused and a new row is cloned only without one, so each value below is
  // set on every call, even when empty, or a reused row would show its former member.
  engine::Handle<engine::SceneObject> made =
      view ? view : engine::SceneCloner::Clone(_itemTemplate->Object(), _itemsContainer);
  made->SetActive(true);
  AllianceWindows::FillWidth(*made, kRowHeight);
  auto row = made->GetComponent<GenericBindableWidget>();
  const auto& entry = _list[static_cast<std::size_t>(index)];
  const auto& user = entry ? entry->UserShortInfo : nullptr;
  const auto& own = State().StartUserInfo();
  row->SetValue("Icon", user ? WidgetServices::Icons().LoadAvatar(user->UserAvatarInfo.Get(), false) : nullptr);
  row->SetValue("Name", user ? std::string(user->UserName.Value()) : std::string());
  row->SetValue("Points", DataFormatEx::ToCommaString(entry ? entry->Points : 0));
  row->SetValue("ItsMe", entry && entry->UserId && own && own->UserId && entry->UserId->Id == own->UserId->Id);
  // The click captures its own copy of the id, not a reference into _list. A null id makes the
  // click do nothing.
  const Ref<UserId> id = user ? user->UserId : nullptr;
  row->click = [id] { ShowPlayerInfo(id); };
  row->MakeBindReadyAndRebindAll();
  return made;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceMembersRanking_Tab)
