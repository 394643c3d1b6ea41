/*
 * Edits the bookmark of one map cell. Show fixes the cell, subscribes to bookmark changes, builds
 * the colour rows and lets UpdateState load the marker into them. While the popup is open, the
 * colour lives in the rows and a typed comment in _comment; SaveMarker gathers both into a new
 * Bookmark. Adding, updating and removing go through the map's bookmark manager, whose
 * notifications lead back to UpdateState.
 */
#include "screens/markers/marker_info_content.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "screens/markers/marker_type_item.h"
#include "screens/markers/markers_tab.h"
#include "services/analytics/analytics.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Null until the game state exists; callers test it and fall back to empty texts, zero or no
// action.
MapContext* Map() { return Game::HasState() ? &Game::State().MapManager().Context() : nullptr; }

}  // namespace

void MarkerInfoContent::Describe(engine::Members<MarkerInfoContent>& members) {
  using Self = MarkerInfoContent;
  members.Base<PopupContent>()
      .Field("_typesContainer", &Self::_typesContainer)
      .Field("_markerTypeTemplate", &Self::_markerTypeTemplate)
      .Property("HasMarker", &Self::HasMarker)
      .Property("LocationText", &Self::LocationText)
      .Property("KingdomId", &Self::KingdomId)
      .Property("LandmarkMaxAmount", &Self::LandmarkMaxAmount)
      .Property("CurrentLandmarkAmount", &Self::CurrentLandmarkAmount)
      .Property("IsLandmarkAvailable", &Self::IsLandmarkAvailable)
      .Property("Comment", &Self::Comment, &Self::SetComment)
      .Action("SaveMarker", &Self::SaveMarker)
      .Action("RemoveMarker", &Self::RemoveMarker)
      .Action("OpenShop", &Self::OpenShop);
}

void MarkerInfoContent::Show(const std::any& data) {
  const auto* cell = std::any_cast<MapPoint>(&data);
  if (!cell) return;
  _location = *cell;
  if (auto* map = Map()) {
    auto& bookmarks = map->Bookmark();
    // The manager reports changes for every cell, so each of the three handlers compares with
    // _location first.
    bookmarks.SubscribeOnAdded(Showing(), [this](const Ref<Bookmark>& bookmark) {
      if (bookmark && bookmark->Cell == _location) UpdateState();
    });
    bookmarks.SubscribeOnRemoved(Showing(), [this](MapPoint removed) {
      if (removed == _location) UpdateState();
    });
    bookmarks.SubscribeOnUpdate(Showing(), [this](const Ref<Bookmark>& bookmark) {
      if (bookmark && bookmark->Cell == _location) UpdateState();
    });
  }
  // The rows must exist before UpdateState, which selects the marker's colour among them.
  SetupTypes();
  UpdateState();
  PopupContent::Show(data);
}

void MarkerInfoContent::SetupTypes() {
  for (auto& [type, item] : _typeItems) {
    if (!item) continue;
    // Cleared before the row is destroyed, so that a row on its way out can't call back into this
    // popup.
    item->StateChanged = nullptr;
    item->Object().Destroy();
  }
  _typeItems.clear();
  if (!_typesContainer || !_markerTypeTemplate) return;
  for (const auto type : kMarkerTypes) {
    auto item = AnItemsPanel::SpawnWidget(_typesContainer, _markerTypeTemplate, true);
    if (!item) continue;
    // Red starts chosen, which is also SaveMarker's fallback. It is set before StateChanged is
    // attached, so building the rows doesn't run the handler below.
    item->SetSelected(type == KingdomMarkerType::Red);
    item->Init(type);
    item->StateChanged = [this](KingdomMarkerType changed, bool state) {
      OnTypeStateChanged_UpdateTypes(changed, state);
    };
    _typeItems[type] = item;
  }
}

void MarkerInfoContent::UpdateState() {
  auto* map = Map();
  _marker = map ? map->Bookmark().Get(_location) : nullptr;
  // Dropping the draft makes Comment fall back to the text of the marker just read.
  _comment.reset();
  if (_marker) {
    // Only the marker's own row is touched here; switching off the others belongs to
    // OnTypeStateChanged_UpdateTypes. With no marker the chosen colour stays as it was.
    if (auto item = TypeItem(_marker->Index)) item->SetSelected(true);
  }
  RebindAll();
}

void MarkerInfoContent::OnTypeStateChanged_UpdateTypes(KingdomMarkerType type, bool state) {
  // SetSelected below can come back here through StateChanged. Without this guard, choosing a new
  // colour while Red is on would switch Red off, and that report would reach the else branch and
  // switch Red on again.
  if (_changeTypeInProgress) return;
  _changeTypeInProgress = true;
  if (state) {
    for (auto& [other, item] : _typeItems) {
      if (item) item->SetSelected(other == type);
    }
  } else if (auto item = TypeItem(type)) {
    // One colour stays chosen: the chosen toggle tapped again stays on.
    item->SetSelected(true);
  }
  _changeTypeInProgress = false;
}

// An unknown colour gives an empty handle, so callers test the result before use.
engine::Handle<MarkerTypeItem> MarkerInfoContent::TypeItem(KingdomMarkerType type) const {
  auto at = _typeItems.find(type);
  return at == _typeItems.end() ? engine::Handle<MarkerTypeItem>() : at->second;
}

std::optional<KingdomMarkerType> MarkerInfoContent::ChosenType() const {
  for (const auto type : kMarkerTypes) {
    auto item = TypeItem(type);
    if (item && item->Selected()) return type;
  }
  return std::nullopt;
}

std::string MarkerInfoContent::LocationText() const {
  auto* map = Map();
  return map ? _location.ToTagString(map->User().KingdomId().Id) : std::string();
}

// The text is the name of the object on the cell, set into the "location" term, not a kingdom
// number. The cell is read from the grid of the user's own kingdom as it is now, without a
// request; with no cell or no data there, GetName receives null.
std::string MarkerInfoContent::KingdomId() const {
  Ref<KingdomCellObjectRpc> object;
  if (auto* map = Map()) {
    if (auto cell = map->UserKingdom().Grid().Get(_location)) object = cell->Data;
  }
  const auto name = Game::HasData() ? KingdomCellObjectClientEx::GetName(Game::Data(), object.Get()) : std::string();
  return Format(LocalizationTerms::Get("location"), name);
}

// The places still free, not the limit: a limit of 10 with 3 bookmarks gives "7".
std::string MarkerInfoContent::LandmarkMaxAmount() const {
  auto* map = Map();
  const auto count = map ? static_cast<std::int64_t>(map->Bookmark().Count()) : 0;
  return std::to_string(MaxBookmarkCount() - count);
}

std::string MarkerInfoContent::CurrentLandmarkAmount() const { return BookmarkCountText(); }

bool MarkerInfoContent::IsLandmarkAvailable() const {
  auto* map = Map();
  if (!map) return false;
  // Changing an existing marker takes no new place, so it stays possible at the limit. With 10 of
  // 10 used, a marked cell gives true and an unmarked one false.
  return _marker || static_cast<std::int64_t>(map->Bookmark().Count()) < MaxBookmarkCount();
}

std::string MarkerInfoContent::Comment() const {
  // An empty draft counts as a draft: clearing the field gives an empty comment and not the
  // marker's old one.
  if (_comment) return *_comment;
  return _marker ? _marker->Comment : std::string();
}

void MarkerInfoContent::SetComment(const std::string& comment) { _comment = comment; }

void MarkerInfoContent::SaveMarker() {
  auto* map = Map();
  if (!map || !AcceptsInput() || !IsLandmarkAvailable()) return;
  auto bookmark = MakeRef<Bookmark>();
  // Read before Update or Add, because their notification can run UpdateState, which drops the
  // draft. A new Bookmark is filled so that the one held in _marker is not altered.
  bookmark->Comment = Comment();
  bookmark->Cell = _location;
  bookmark->Index = ChosenType().value_or(KingdomMarkerType::Red);
  auto& bookmarks = map->Bookmark();
  // The manager is asked again instead of trusting _marker. Only an added bookmark changes the
  // count, hence the property notice in that branch alone.
  if (bookmarks.Get(_location)) {
    bookmarks.Update(bookmark);
  } else {
    bookmarks.Add(bookmark);
    RaisePropertyChanged("IsLandmarkAvailable");
  }
  CloseSelf();
}

void MarkerInfoContent::RemoveMarker() {
  auto* map = Map();
  if (!map || !AcceptsInput()) return;
  map->Bookmark().Remove(_location);
  // A freed place can make the limit check pass again, so the binding is told before the popup
  // closes.
  RaisePropertyChanged("IsLandmarkAvailable");
  CloseSelf();
}

void MarkerInfoContent::OpenShop() {
  WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, ShopKind::Landmarks);
  Analytics::LogOpenShop("PurchaseShopItems", "MarkerInfoContent_ForLandmarks");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MarkerInfoContent)
