/*
 * Fills the tab with a row for each of the manager's satellites and a second list of lost ones
 * fetched from the server, then keeps both in step with pushed changes. Activation rebuilds
 * everything from scratch and subscribes to satellites, boosts and marches; the handlers update
 * the affected rows and, where totals or button states may shift, rebind the tab. Held satellites
 * come straight from shared state, while the lost list arrives asynchronously and is asked for
 * again whenever a satellite is added or lost. The two bulk buttons send one request per
 * satellite.
 */
#include "screens/satellites/satellites_tab.h"

#include <algorithm>
#include <array>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/text/rich_text.h"
#include "net/action_service_client.h"
#include "screens/satellites/satellite_item.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void SatellitesTab::Describe(engine::Members<SatellitesTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_satelliteTemplate", &SatellitesTab::_satelliteTemplate)
      .Field("_satellitesContainer", &SatellitesTab::_satellitesContainer)
      .Field("_satelliteLostedTemplate", &SatellitesTab::_satelliteLostedTemplate)
      .Field("_satellitesRebelledContainer", &SatellitesTab::_satellitesRebelledContainer)
      .Property("ShowUserSatellites", &SatellitesTab::ShowUserSatellites)
      .Property("ShowLostSatellites", &SatellitesTab::ShowLostSatellites)
      .Property("ShowNoSatellites", &SatellitesTab::ShowNoSatellites)
      .Property("IsLoading", &SatellitesTab::IsLoading)
      .Property("ControledSatellitesText", &SatellitesTab::ControledSatellitesText)
      .Property("IsCollectAllButtonGray", &SatellitesTab::IsCollectAllButtonGray)
      .Property("IsDoAllEventsButtonGray", &SatellitesTab::IsDoAllEventsButtonGray)
      .Action("CollectAll", &SatellitesTab::CollectAll)
      .Action("CompleteActions", &SatellitesTab::CompleteActions);
}

// The row list and both containers are emptied first, so activating again doesn't show rows twice.
// Subscriptions are tied to Activation() and follow the initial fill.
void SatellitesTab::ActivateCore(const std::any&) {
  _satelliteItemList.clear();
  _hasUnavailableEvents = false;
  AnItemsPanel::ClearContainer(_satellitesContainer);
  AnItemsPanel::ClearContainer(_satellitesRebelledContainer);
  AnItemsPanel::PinToTop(_itemsContainer);
  auto& manager = State().SatelliteManager();

  // The sort happens here alone: satellites added later go to the end, and a status change leaves
  // a row where it is until the next activation.
  const auto ordered = ListOrder(manager.UserSatellites(), SatelliteRules::IsPlayer);
  for (const auto& satellite : ordered) AddRow(satellite);
  RequestLostSatellites();

  manager.SubscribeOnSatelliteAdded(Activation(), [this](const Ref<RpcSatelliteData>& satellite) {
    if (!satellite) return;
    AddRow(satellite);
    RequestLostSatellites();
    RebindAll();
  });
  manager.SubscribeOnSatelliteChanged(Activation(), [this](const Ref<RpcSatelliteData>& satellite) {
    if (!satellite) return;
    if (auto row = RowOf(satellite->SatelliteId)) row->OnSatelliteChanged(satellite);
    // Runs even when no row matched, since the tab's own texts and button states depend on the
    // satellites too.
    RebindAll();
  });
  manager.SubscribeOnSatelliteLosted(Activation(), [this](const Ref<RpcSatelliteData>& satellite) {
    if (!satellite) return;
    if (auto row = RowOf(satellite->SatelliteId)) {
      // The row leaves the list before it is told of the loss, so the rebind below no longer
      // counts it or its event.
      std::erase(_satelliteItemList, row);
      row->OnSatelliteLosted();
    }
    RequestLostSatellites();
    RebindAll();
  });
  State().BoostsBag().ListenBoostChange(Activation(), [this](const Ref<SimpleBoostsList>&) {
    for (const auto& row : Rows()) row->Rebind();
  });
  State().MapManager().Context().UserMarches().SubscribeOnChanged(Activation(), [this](const Ref<MarchInfo>& march) {
    // No separate list of lost rows is kept, so they are found through the container's children.
    // Each gets the march and decides for itself whether it matters.
    if (!_satellitesRebelledContainer) return;
    for (const auto& child : _satellitesRebelledContainer->Children()) {
      if (auto row = child->GetComponent<SatelliteLostedItem>()) row->OnMarchUpdated(march);
    }
  });
  RebindAll();
}

// Null entries are dropped first because the rank dereferences its satellite. The sort is stable,
// so equal ranks keep the incoming order: Captured A, Event B, Defending C, Captured D becomes C,
// B, A, D.
std::vector<Ref<RpcSatelliteData>> SatellitesTab::ListOrder(const std::vector<Ref<RpcSatelliteData>>& satellites,
                                                            const std::function<bool(const Ref<UserId>&)>& isPlayer) {
  std::vector<Ref<RpcSatelliteData>> ordered;
  for (const auto& satellite : satellites) {
    if (satellite) ordered.push_back(satellite);
  }
  const auto rank = [&](const Ref<RpcSatelliteData>& satellite) {
    switch (SatelliteItem::GetStatus(*satellite, isPlayer)) {
      case SatelliteItem::SatelliteStatus::Defending: return 0;
      case SatelliteItem::SatelliteStatus::Event: return 1;
      case SatelliteItem::SatelliteStatus::Capturing: return 2;
      case SatelliteItem::SatelliteStatus::Captured: break;
    }
    return 3;
  };
  std::ranges::stable_sort(ordered, {}, rank);
  return ordered;
}

// Returns ids rather than references into the manager's list, so the caller can send its answers
// without walking that list.
std::vector<std::int32_t> SatellitesTab::AwaitingAnswer(const std::vector<Ref<RpcSatelliteData>>& satellites) {
  std::vector<std::int32_t> waiting;
  for (const auto& satellite : satellites) {
    if (satellite && satellite->CurrentEvent) waiting.push_back(satellite->SatelliteId);
  }
  return waiting;
}

void SatellitesTab::AddRow(const Ref<RpcSatelliteData>& satellite) {
  if (!_satelliteTemplate || !_satellitesContainer) return;
  auto row = AnItemsPanel::SpawnWidget(_satellitesContainer, _satelliteTemplate, true);
  row->Init(satellite, [this](SatelliteItem& opened) { ScrollTo(opened); });
  _satelliteItemList.push_back(row);
}

// A handle can still be valid while its object is waiting to be destroyed, so both conditions are
// checked. Go through this rather than the raw list, which may hold such rows until the next
// activation.
std::vector<engine::Handle<SatelliteItem>> SatellitesTab::Rows() const {
  std::vector<engine::Handle<SatelliteItem>> rows;
  for (const auto& row : _satelliteItemList) {
    if (row && !row->Object().IsDestroyPending()) rows.push_back(row);
  }
  return rows;
}

// Gives an empty handle when no live row shows the satellite; callers must test it.
engine::Handle<SatelliteItem> SatellitesTab::RowOf(std::int32_t satelliteId) const {
  for (const auto& row : Rows()) {
    if (row->SatelliteId() == satelliteId) return row;
  }
  return {};
}

void SatellitesTab::ScrollTo(SatelliteItem& row) {
  // The only row stays where it is; the first goes back to the top.
  const auto rows = Rows();
  if (rows.size() == 1) return;
  if (!rows.empty() && rows.front().Get() == &row) {
    ResetScrollPosition(true);
    return;
  }
  ScrollToItem(row.Object());
}

// Replies may overlap or come out of order, so each request takes a number and a reply counts only
// if its number is still the latest. With requests 4 and 5 under way, the reply to 4 is ignored
// entirely and the loading flag stays set until 5 is answered.
void SatellitesTab::RequestLostSatellites() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const auto asked = ++_lostRequest;
  _loadingLost = true;
  rpc->GetLostSatellites(MakeRef<Void>())
      ->Then(
          Activation(),
          [this, asked](const Ref<LostSatellitesList>& list) {
            if (asked != _lostRequest) return;
            _loadingLost = false;
            // Old rows are cleared only once the new list is here, so they stay visible while
            // loading. A null list counts as an empty one.
            AnItemsPanel::ClearContainer(_satellitesRebelledContainer);
            _lostSatelliteDatas.clear();
            if (list) {
              for (const auto& entry : list->Data) {
                if (entry) _lostSatelliteDatas.push_back(entry);
              }
            }
            RebindAll();
            if (!_satelliteLostedTemplate || !_satellitesRebelledContainer) return;
            for (const auto& entry : _lostSatelliteDatas) {
              auto row = AnItemsPanel::SpawnWidget(_satellitesRebelledContainer, _satelliteLostedTemplate, false);
              // The row is filled before it is switched on.
              row->Init(entry);
              row->Object().SetActive(true);
            }
          },
          [this, asked](const std::exception_ptr&) {
            // The list shown before stays.
            if (asked != _lostRequest) return;
            _loadingLost = false;
            RebindAll();
          });
}

bool SatellitesTab::ShowUserSatellites() const {
  const auto& satellites = State().SatelliteManager().UserSatellites();
  return std::ranges::any_of(satellites, [](const auto& satellite) { return satellite != nullptr; });
}

// Counts rows whose owner is the player, so a satellite still under siege has a row but is not in
// the number.
std::string SatellitesTab::ControledSatellitesText() const {
  const auto rows = Rows();
  const auto held = std::ranges::count_if(rows, [](const auto& row) { return row->IsPlayers(); });
  return RichText::Format(RichText::Term("SatelliteTopUI_Desc"),
                          RichText::Colored(RichText::Plain(std::to_string(held)), "#F7F0DA"))
      .Markup();
}

// Gray unless a satellite the player owns has gathered at least 1 gold. A row with 50 gold and
// another owner doesn't light the button.
bool SatellitesTab::IsCollectAllButtonGray() const {
  const auto rows = Rows();
  return std::ranges::none_of(rows, [](const auto& row) { return row->IsPlayers() && row->CollectedGoldValue() >= 1; });
}

// One failed answer keeps the button gray, even with events still waiting, until the tab is
// activated again or a new bulk run starts.
bool SatellitesTab::IsDoAllEventsButtonGray() const {
  const auto rows = Rows();
  return _hasUnavailableEvents || std::ranges::none_of(rows, [](const auto& row) { return row->HasEvent(); });
}

// Can be called without a game state, and then reports zero.
uint32_t SatellitesTab::GetNotificationsCount() const {
  return Game::HasState() ? static_cast<uint32_t>(Game::State().SatelliteManager().GetSatelliteEventsCount()) : 0;
}

void SatellitesTab::CollectAll() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const auto& satellites = State().SatelliteManager().UserSatellites();
  std::vector<Analytics::SatelliteGold> gold;
  // One clock reading serves all satellites, so the logged amounts belong to the same moment.
  const auto now = SatelliteRules::NowTicks();
  for (const auto& satellite : satellites) {
    if (satellite) gold.push_back({satellite->Level, SatelliteRules::CollectedGold(*satellite, now)});
  }
  Analytics::LogClaimSatelliteGold(gold);
  // The new claim times come by push; a refused claim leaves the gold where it is.
  for (const auto& satellite : satellites) {
    if (!satellite) continue;
    auto request = MakeRef<SatelliteId>();
    request->Id = satellite->SatelliteId;
    rpc->ClaimSatelliteGold(request);
  }
}

void SatellitesTab::CompleteActions() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Cleared before sending, so the flag reflects this run alone. Successes never clear it: if one
  // of three answers is refused, it stays set whatever order the replies take.
  _hasUnavailableEvents = false;
  // Only a satellite with a waiting event has something to answer: asking for the others would only be refused.
  for (const auto id : AwaitingAnswer(State().SatelliteManager().UserSatellites())) {
    auto answer = MakeRef<SatelliteCheckResponse>();
    answer->SatelliteId = id;
    answer->Code = SatelliteCheckResponseCode::PositiveResponse;
    const auto failed = [this] {
      _hasUnavailableEvents = true;
      RebindAll();
    };
    rpc->ResolveSatelliteCheck(answer)->Then(
        Activation(),
        [this, id, failed](const Ref<BoolAck>& ack) {
          // The row is looked up again by id because it may have gone while the answer was under
          // way. Any reply folds its details, a refusal included; a failed call leaves them as
          // they are.
          if (auto row = RowOf(id)) row->CloseDetailedView();
          if (!ack || !ack->Result) failed();
          RebindAll();
        },
        [failed](const std::exception_ptr&) { failed(); });
  }
  // Shows the cleared flag at once, without waiting for the replies.
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SatellitesTab)
