/*
 * Lists the player's map markers as rows, one per cell, and keeps them in step with the map's
 * bookmark manager. Activation subscribes to added, removed and updated bookmarks, makes the
 * colour toggles, then turns them on, which builds the list. A toggle change rebuilds the whole
 * list, while a bookmark event touches one row. A row takes the object on its cell from the grid,
 * or asks the server when the cell lies outside the followed area. Rows work under the tab's
 * activation lifetime, so their requests and subscriptions end with it.
 */
#include "screens/markers/markers_tab.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "screens/markers/marker_type_item.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/frames/bookmark_popup_info.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/markers_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Null until the game state exists, so callers test it before use.
MapContext* Map() { return Game::HasState() ? &Game::State().MapManager().Context() : nullptr; }

engine::Handle<UIManager> Ui() {
  return engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

// True when at least one character is not white space: "" and "  " give false, " a" gives true.
// The unsigned char parameter matters, since std::isspace is undefined for negative char values.
bool HasText(const std::string& text) {
  return std::ranges::any_of(text, [](unsigned char c) { return !std::isspace(c); });
}

// The popup frame's bookmark button reads the map's selected cell and its marker here.
[[maybe_unused]] const bool kSourceInstalled = [] {
  // This runs during static initialization, so the source looks up the scene and the game state at
  // each call and captures nothing.
  BookmarkPopupInfo::UseSource([]() -> std::optional<BookmarkPopupInfo::SelectedCell> {
    auto root = engine::Stage::Current().FindObjectOfType<MapRoot>(engine::Inactive::Include);
    auto* view = root ? root->ViewManager() : nullptr;
    auto* map = Map();
    if (!view || !view->SelectedCell || !map) return std::nullopt;
    BookmarkPopupInfo::SelectedCell selected{.cell = MapPoint(*view->SelectedCell), .marker = std::nullopt};
    // The marker stays empty for a selected cell without a bookmark, which tells a free cell from
    // a marked one.
    if (auto bookmark = map->Bookmark().Get(selected.cell)) selected.marker = bookmark->Index;
    return selected;
  });
  // The value has no use of its own; a variable needs an initializer, and that is what runs the
  // installation.
  return true;
}();

}  // namespace

std::int32_t MaxBookmarkCount() {
  if (!Game::HasState()) return 0;
  return static_cast<std::int32_t>(Game::State().BoostsBag().GetCurrentValue(BoostKind::LandmarkMaxAmount));
}

// Without a game state both numbers are 0. The comparison is strict, so 3 of 10 is plain, while 10
// of 10 and 0 of 0 are red.
std::string BookmarkCountText() {
  const auto* map = Map();
  const auto count = map ? static_cast<std::int64_t>(map->Bookmark().Count()) : 0;
  const auto max = MaxBookmarkCount();
  const auto text = std::to_string(count) + "/" + std::to_string(max);
  return count < max ? text : "<color=red>" + text + "</color>";
}

// ---- a row

void Kingdom_MarkersTabItem::Describe(engine::Members<Kingdom_MarkersTabItem>& members) {
  using Self = Kingdom_MarkersTabItem;
  members.Property("InSelectMode", &Self::InSelectMode)
      .Property("Type", &Self::Type)
      .Property("Icon", &Self::Icon)
      .Property("Comment", &Self::Comment)
      .Property("Location", &Self::Location)
      .Action("MoveToMarker", &Self::MoveToMarker)
      .Action("EditMarker", &Self::EditMarker)
      .Action("RemoveMarker", &Self::RemoveMarker)
      .Action("SelectMarker", &Self::SelectMarker);
}

// Binds the row to a marker, and may be called again for another one. Either the grid has the cell
// and the row is complete at once, or the row is shown first and the server's answer fills in the
// object later.
void Kingdom_MarkersTabItem::Init(const Lifetime& lifetime, const Ref<Bookmark>& bookmark, bool selectMode,
                                  std::function<void(MapPoint)> onSelect) {
  _onSelect = std::move(onSelect);
  _marker = bookmark;
  InSelectMode = selectMode;
  // Cleared first, so that a reused row does not show the former marker's object while the new one
  // is awaited.
  _markerCellObject = nullptr;
  auto* map = Map();
  // A row without a marker is still made ready to bind; its getters then return empty values, and
  // Type gives Red.
  if (!map || !bookmark) {
    MakeBindReadyAndRebindAll();
    return;
  }
  auto& kingdom = map->CurrentKingdom();
  KingdomLocation location;
  location.X = bookmark->Cell.x;
  location.Y = bookmark->Cell.y;
  if (kingdom.Grid().InSubscribeArea(location)) {
    auto cell = kingdom.Grid().Get(bookmark->Cell);
    // A cell missing from the grid passes as a null object; the subscription made in
    // InitCellObject can still bring the object later.
    InitCellObject(cell ? cell->Data : nullptr, lifetime);
    return;
  }
  // Bound before the request, so the location and the player's own comment show without waiting
  // for the server.
  MakeBindReadyAndRebindAll();
  // The row may be gone (or show another marker) when the answer comes: the answer is for this marker only.
  kingdom.Request().RequestCell(location)->Then(lifetime, [this, self = engine::HandleOf(*this), asked = bookmark,
                                                           lifetime](const Ref<KingdomCellObjectRpc>& cell) {
    // Compares the bookmark objects, not their cells: a new bookmark on the same cell also makes
    // the old answer stale.
    if (self && _marker.Get() == asked.Get()) InitCellObject(cell, lifetime);
  });
}

// Both paths of Init end here: it stores the object, rebinds the row, then follows later changes
// of the cell for as long as the lifetime lasts.
void Kingdom_MarkersTabItem::InitCellObject(const Ref<KingdomCellObjectRpc>& cellObject, const Lifetime& lifetime) {
  _markerCellObject = cellObject;
  MakeBindReadyAndRebindAll();
  auto* map = Map();
  if (!map || !_marker) return;
  map->CurrentKingdom().Grid().SubscribeOnCellUpdated(
      lifetime, [this, self = engine::HandleOf(*this), asked = _marker](const Ref<MapCell>& cell) {
        // The subscription outlives a second Init under the same lifetime, so the handler checks
        // that the row still shows the marker it was made for, and that the update is about that
        // marker's cell.
        if (!self || _marker.Get() != asked.Get() || !cell || MapPoint(cell->X, cell->Y) != asked->Cell) return;
        _markerCellObject = cell->Data;
        RaisePropertyChanged("Icon");
      });
}

IconPreloader::Sprite Kingdom_MarkersTabItem::Icon() const {
  if (!_marker) return nullptr;
  return WidgetServices::Icons().LoadPreview(_markerCellObject.Get());
}

// The player's own text wins. A blank one, such as "  ", gives way to the name of the object on
// the cell, which needs the game data.
std::string Kingdom_MarkersTabItem::Comment() const {
  if (!_marker) return {};
  if (HasText(_marker->Comment)) return _marker->Comment;
  return Game::HasData() ? KingdomCellObjectClientEx::GetName(Game::Data(), _markerCellObject.Get()) : std::string();
}

std::string Kingdom_MarkersTabItem::Location() const {
  auto* map = Map();
  if (!_marker || !map) return {};
  // A bookmark gives only the cell here; the kingdom in the text is the one the map's user is in.
  return _marker->Cell.ToTagString(map->User().KingdomId().Id);
}

void Kingdom_MarkersTabItem::MoveToMarker() {
  if (!_marker) return;
  auto location = MakeRef<KingdomLocation>();
  location->X = _marker->Cell.x;
  location->Y = _marker->Cell.y;
  WidgetServices::OpenMap(location);
}

void Kingdom_MarkersTabItem::EditMarker() {
  if (_marker) WidgetServices::OpenPopup(PopupId::MarkerInfoPopUp, _marker->Cell);
}

void Kingdom_MarkersTabItem::RemoveMarker() {
  auto* map = Map();
  // The row is not touched here: the tab destroys it when the bookmark manager reports the
  // removal.
  if (_marker && map) map->Bookmark().Remove(_marker->Cell);
}

void Kingdom_MarkersTabItem::SelectMarker() {
  if (!_marker) return;
  if (_onSelect) {
    // An exception from the caller's function is logged and goes no further, so the screen still
    // goes back below.
    try {
      _onSelect(_marker->Cell);
    } catch (const std::exception& error) {
      Log::Error(std::string("Can't select marker: ") + error.what());
    }
  }
  if (auto ui = Ui()) ui->Back();
}

// ---- the tab

void Kingdom_MarkersTab::Describe(engine::Members<Kingdom_MarkersTab>& members) {
  using Self = Kingdom_MarkersTab;
  members.Base<Tab>()
      .Field("_markerItemTemplate", &Self::_markerItemTemplate)
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_filterContainer", &Self::_filterContainer)
      .Field("_filterItemTemplate", &Self::_filterItemTemplate)
      .Property("SelectAll", &Self::SelectAll, &Self::SetSelectAll)
      .Property("HasAny", &Self::HasAny)
      .Property("CurrentLandmarkAmount", &Self::CurrentLandmarkAmount)
      .Property("MaxBookmarkCount", &Self::MaxBookmarkCount)
      .ForCode()
      .Property("BookmarkCount", &Self::BookmarkCount)
      .ForCode()
      .Property("SelectMode", &Self::SelectMode)
      .ForCode()
      .Action("OpenShop", &Self::OpenShop);
}

// Counts the bookmarks of all colours, unlike HasAny, which looks only at the rows shown.
std::int32_t Kingdom_MarkersTab::BookmarkCount() const {
  auto* map = Map();
  return map ? static_cast<std::int32_t>(map->Bookmark().Count()) : 0;
}

engine::Handle<MarkerTypeItem> Kingdom_MarkersTab::Filter(KingdomMarkerType type) const {
  auto at = _filterItems.find(type);
  return at == _filterItems.end() ? engine::Handle<MarkerTypeItem>() : at->second;
}

bool Kingdom_MarkersTab::FilterSelected(KingdomMarkerType type) const {
  // A colour without a toggle is never filtered out: the player still sees (and may delete) the marker.
  auto filter = Filter(type);
  return !filter || filter->Selected();
}

// One toggle off among five gives false. With no toggles at all it is true, as all_of is for an
// empty range.
bool Kingdom_MarkersTab::SelectAll() const {
  return std::ranges::all_of(_filterItems, [](const auto& entry) { return entry.second && entry.second->Selected(); });
}

void Kingdom_MarkersTab::SetSelectAll(bool value) {
  // The toggle's binder may write back while the tab is not shown: the list is built at the next activation.
  if (_selectInProcess || !IsActive()) return;
  // Each changed toggle calls FilterStateChanged_UpdateState, which returns at once while this
  // flag is set. Five toggles thus cost one rebuild, done below after the last of them, and not
  // five.
  _selectInProcess = true;
  for (auto& [type, item] : _filterItems) {
    if (item) item->SetSelected(value);
  }
  _selectInProcess = false;
  UpdateState();
}

// Starts each showing afresh: the mode and its callback first, since rows copy them when made,
// then the subscriptions, the toggles and the list.
void Kingdom_MarkersTab::ActivateCore(const std::any& data) {
  if (const auto* select = std::any_cast<MarkersSelectData>(&data)) {
    _selectMode = true;
    _onSelect = select->onSelect;
  } else {
    // The tab can be opened again after a pick, so the former mode and callback must not stay.
    _selectMode = false;
    _onSelect = nullptr;
  }
  _items.clear();
  if (_itemsContainer) AnItemsPanel::PinToTop(_itemsContainer);
  if (auto* map = Map()) {
    auto& bookmarks = map->Bookmark();
    bookmarks.SubscribeOnAdded(Activation(), [this](const Ref<Bookmark>& bookmark) {
      if (!bookmark || !FilterSelected(bookmark->Index)) return;
      // The index -1 leaves the row where SpawnWidget puts it.
      AddItem(bookmark, -1);
      RaiseCounts();
    });
    bookmarks.SubscribeOnRemoved(Activation(), [this](MapPoint cell) {
      if (RemoveItem(cell) < 0) return;
      RaiseCounts();
    });
    bookmarks.SubscribeOnUpdate(Activation(), [this](const Ref<Bookmark>& bookmark) {
      if (!bookmark) return;
      // An edited marker gets a new row in the place of the old one. If its new colour is filtered
      // out, the old row goes and none replaces it; if it had no row before, the index is -1.
      const auto at = RemoveItem(bookmark->Cell);
      if (FilterSelected(bookmark->Index)) AddItem(bookmark, at);
      RaiseCounts();
    });
  }
  // The order counts: SetupFilters leaves the new toggles off, and SetSelectAll then turns them on
  // and builds the rows through UpdateState.
  SetupFilters();
  SetSelectAll(true);
  MakeBindReadyAndRebindAll();
}

void Kingdom_MarkersTab::SetupFilters() {
  for (auto& [type, item] : _filterItems) {
    if (!item) continue;
    // The listener goes before the toggle does, so a state change during destruction can't reach
    // the tab.
    item->StateChanged = nullptr;
    item->Object().Destroy();
  }
  _filterItems.clear();
  if (!_filterItemTemplate || !_filterContainer) return;
  for (const auto type : kMarkerTypes) {
    auto item = AnItemsPanel::SpawnWidget(_filterContainer, _filterItemTemplate, true);
    if (!item) continue;
    // Set before the listener is attached, so it starts no rebuild.
    item->SetSelected(false);
    item->Init(type);
    item->StateChanged = [this](KingdomMarkerType, bool) { FilterStateChanged_UpdateState(); };
    _filterItems[type] = item;
  }
}

void Kingdom_MarkersTab::FilterStateChanged_UpdateState() {
  if (_selectInProcess || !IsActive()) return;
  // One toggle turned off makes SelectAll false, and the rebind shows that on the select-all
  // toggle. If its binder writes the false back, the flag stops SetSelectAll from turning the
  // other four off too.
  _selectInProcess = true;
  UpdateState();
  _selectInProcess = false;
}

void Kingdom_MarkersTab::UpdateState() {
  AnItemsPanel::ClearContainer(_itemsContainer);
  // The handles must go together with the row objects, or RemoveItem and HasAny would work on
  // destroyed rows.
  _items.clear();
  if (auto* map = Map()) {
    for (const auto& bookmark : map->Bookmark().GetCollection()) {
      if (bookmark && FilterSelected(bookmark->Index)) AddItem(bookmark, -1);
    }
  }
  RebindAll();
}

// Makes the row of a bookmark and records it under its cell; an index of 0 or more also fixes its
// place among its siblings.
void Kingdom_MarkersTab::AddItem(const Ref<Bookmark>& bookmark, std::ptrdiff_t index) {
  if (!_markerItemTemplate || !_itemsContainer || !bookmark) return;
  auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _markerItemTemplate, true);
  if (!row) return;
  row->Init(Activation(), bookmark, _selectMode, _onSelect);
  _items[bookmark->Cell] = row;
  if (index >= 0) row->Object().SetSiblingIndex(static_cast<size_t>(index));
}

std::ptrdiff_t Kingdom_MarkersTab::RemoveItem(MapPoint cell) {
  auto at = _items.find(cell);
  if (at == _items.end()) return -1;
  std::ptrdiff_t index = -1;
  if (at->second) {
    // Read before the row is detached, since the place has meaning only inside the container.
    index = static_cast<std::ptrdiff_t>(at->second->Object().SiblingIndex());
    // Detaching closes the gap at once, whenever the destruction itself happens. With row 2 of 0
    // to 4 removed, rows 3 and 4 become 2 and 3, and a new row set at 2 moves them back.
    at->second->Object().SetParent({});
    at->second->Object().Destroy();
  }
  _items.erase(at);
  return index;
}

// Raises the values that follow one added or removed row; the toggles have not changed, so a full
// rebind is not needed.
void Kingdom_MarkersTab::RaiseCounts() {
  RaisePropertyChanged("HasAny");
  RaisePropertyChanged("CurrentLandmarkAmount");
  RaisePropertyChanged("BookmarkCount");
}

void Kingdom_MarkersTab::OpenShop() {
  WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, ShopKind::Landmarks);
  Analytics::LogOpenShop("PurchaseShopItems", "Kingdom_MarkersTab_ForLandmarks");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Kingdom_MarkersTab)
ORBISK_REGISTER_COMPONENT(orbisk::Kingdom_MarkersTabItem)
