/*
 * Shows the kingdoms the server reports as a scrolling list. On a forward activation the tab asks
 * the kingdoms manager for the list, stores the entries that aren't null and has the infinite
 * scroll rebuild itself; rows then come from GetListItem, which hands one kingdom to the row's
 * widget. The widget keeps that single reference, and its bound properties work out their values
 * from it at each read, falling back to empty ones where a part is missing.
 */
#include "screens/kingdoms/kingdoms_list_tab.h"

#include "core/catch.h"
#include "core/time_zone.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/players/alliance_ex.h"
#include "state/kingdoms_map_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk {

void GenericKingdomInfoWidget::Describe(engine::Members<GenericKingdomInfoWidget>& members) {
  members.Field("bannerWidget", &GenericKingdomInfoWidget::bannerWidget)
      .ForCode()
      .Property("ShowTopAlliance", &GenericKingdomInfoWidget::ShowTopAlliance)
      .Property("TopAllianceName", &GenericKingdomInfoWidget::TopAllianceName)
      .Property("TopAllianceInfo", &GenericKingdomInfoWidget::TopAllianceInfo)
      .ForCode()
      .Property("TopAllianceBanner", &GenericKingdomInfoWidget::TopAllianceBanner)
      .ForCode()
      .Property("KingdomName", &GenericKingdomInfoWidget::KingdomName)
      .Property("AvgInfluence", &GenericKingdomInfoWidget::AvgInfluence)
      .Property("KingdomPopulation", &GenericKingdomInfoWidget::KingdomPopulation)
      .Property("ShowCreatedDate", &GenericKingdomInfoWidget::ShowCreatedDate)
      .Property("CreatedDate", &GenericKingdomInfoWidget::CreatedDate)
      .Action("ShowKingdomInfo", &GenericKingdomInfoWidget::ShowKingdomInfo);
}

// Can run again on the same row when the list reuses it. SetBanner is called even with a null
// banner, because the row may have held a kingdom with a top alliance before.
void GenericKingdomInfoWidget::Init(Ref<KingdomInfoCropped> kingdomInfo) {
  _kingdomInfo = std::move(kingdomInfo);
  if (bannerWidget) bannerWidget->SetBanner(TopAllianceBanner());
  MakeBindReadyAndRebindAll();
}

void GenericKingdomInfoWidget::ShowKingdomInfo() {
  if (!_kingdomInfo || !Game::HasState()) return;
  // The copy holds a reference for the whole call, whatever the row is given meanwhile.
  const auto kingdom = _kingdomInfo;
  Catch::Error([&] { Game::State().KingdomsMapManager().ShowKingdomInfo(kingdom); },
               "Exception while asking about a kingdom: {0}");
}

// The other top alliance getters dereference TopAlliance on the strength of this check alone.
bool GenericKingdomInfoWidget::ShowTopAlliance() const { return _kingdomInfo && _kingdomInfo->TopAlliance; }

std::string GenericKingdomInfoWidget::TopAllianceName() const {
  return ShowTopAlliance() ? AllianceEx::GetNameWithTag(_kingdomInfo->TopAlliance) : std::string();
}

Ref<AllianceInfoCropped> GenericKingdomInfoWidget::TopAllianceInfo() const {
  return ShowTopAlliance() ? _kingdomInfo->TopAlliance : nullptr;
}

Ref<AllianceBanner> GenericKingdomInfoWidget::TopAllianceBanner() const {
  return ShowTopAlliance() ? _kingdomInfo->TopAlliance->AllianceBanner : nullptr;
}

std::string GenericKingdomInfoWidget::KingdomName() const {
  return _kingdomInfo ? LocalizationExt::GetKingdomLocalizedName(_kingdomInfo->KingdomId) : std::string();
}

// Missing statistics give an empty text, which keeps them apart from a real value of 0.
std::string GenericKingdomInfoWidget::AvgInfluence() const {
  return _kingdomInfo && _kingdomInfo->Stats ? DataFormatEx::ToCommaString(_kingdomInfo->Stats->AverageTopInfluence)
                                             : std::string();
}

std::string GenericKingdomInfoWidget::KingdomPopulation() const {
  return _kingdomInfo && _kingdomInfo->Stats ? DataFormatEx::ToCommaString(_kingdomInfo->Stats->KingdomPopulation)
                                             : std::string();
}

// A creation time of 0 or less counts as unknown. CreatedDate leans on this for its null checks
// too.
bool GenericKingdomInfoWidget::ShowCreatedDate() const {
  return _kingdomInfo && _kingdomInfo->Stats && _kingdomInfo->Stats->CreationTimeInUTC > 0;
}

std::string GenericKingdomInfoWidget::CreatedDate() const {
  if (!ShowCreatedDate()) return {};
  // The stamp is UTC but is shown in the system's time zone, so the day can differ: 23:30 UTC
  // already falls on the next day at UTC+1.
  return DataFormatEx::ToDayMonthYearString(_kingdomInfo->Stats->CreationTimeInUTC, SystemTimeZone::Instance());
}

void KingdomsListTab::Describe(engine::Members<KingdomsListTab>& members) {
  members.Base<Tab>()
      .Field("_infiniteScroll", &KingdomsListTab::_infiniteScroll)
      .Field("_itemTemplate", &KingdomsListTab::_itemTemplate)
      .Field("_itemsContainer", &KingdomsListTab::_itemsContainer)
      .Property("IsLoading", &KingdomsListTab::IsLoading)
      .Property("ShowEmpty", &KingdomsListTab::ShowEmpty);
}

void KingdomsListTab::ActivateCore(const std::any&) {
  MakeBindReadyAndRebindAll();
  // A return through back shows the list as it was.
  if (!HistoryMovingForward() || !Game::HasState()) return;
  _loading = true;
  // Lets the bindings see IsLoading at once; ShowEmpty stays false while the request runs, even
  // with no kingdoms yet.
  RebindAll();
  Catch::Error(
      [&] {
        Game::State().KingdomsMapManager().GetKingdomsList()->Then(
            Activation(),
            [this](const Ref<KingdomsList>& reply) {
              _loading = false;
              // The earlier list is kept until a reply arrives. A null reply leaves it empty,
              // which turns ShowEmpty on.
              _kingdomsList.clear();
              if (reply) {
                for (const auto& kingdom : reply->List) {
                  // Dropping null entries here keeps the row index equal to the vector index and
                  // gives each row a kingdom.
                  if (kingdom) _kingdomsList.push_back(kingdom);
                }
              }
              // Must follow the filling, since the row count is read from _kingdomsList.
              if (_infiniteScroll) _infiniteScroll->RebuildContent();
              RebindAll();
            },
            [this](const std::exception_ptr&) {
              // A failed request leaves the kingdoms of an earlier reply in place.
              _loading = false;
              RebindAll();
            });
      },
      "Exception while asking for the kingdoms: {0}");
}

engine::Handle<engine::SceneObject> KingdomsListTab::GetListItem(int index, int,
                                                                 const engine::Handle<engine::SceneObject>& view) {
  // An index outside the list hands the view back untouched, which may be an empty handle.
  if (index < 0 || index >= GetItemCount() || !_itemTemplate) return view;
  engine::Handle<engine::SceneObject> row = view;
  // A row is cloned just when the scroll has none to reuse; without a container it goes under the
  // tab itself.
  if (!row)
    row = engine::SceneCloner::Clone(_itemTemplate->Object(), _itemsContainer ? _itemsContainer : ObjectHandle());
  // The list places its rows one under the other by their own height; the width follows the list.
  row->Transform().SetSizeDelta({0, kRowHeight});
  if (auto widget = row->GetComponent<GenericKingdomInfoWidget>()) widget->Init(_kingdomsList[index]);
  row->SetActive(true);
  return row;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericKingdomInfoWidget)
ORBISK_REGISTER_COMPONENT(orbisk::KingdomsListTab)
