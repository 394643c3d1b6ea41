/*
 * Follows the cell selected in the map view and exposes that cell's bookmark to the bindings. Read
 * takes the cell and its marker together, and OnUpdate compares the stored cell with the selected
 * one to decide when to read again.
 */
#include "screens/markers/bookmark_popup_info.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

MapViewManager* View() {
  // Searched anew on each call, inactive objects included; null while the scene has no MapRoot.
  auto root = engine::Stage::Current().FindObjectOfType<MapRoot>(engine::Inactive::Include);
  return root ? root->ViewManager() : nullptr;
}

}  // namespace

void BookmarkPopupInfo::Describe(engine::Members<BookmarkPopupInfo>& members) {
  members.Property("Type", &BookmarkPopupInfo::Type)
      .Property("IsLandmarkExist", &BookmarkPopupInfo::IsLandmarkExist)
      .Action("OpenMarkerInfo", &BookmarkPopupInfo::OpenMarkerInfo);
}

void BookmarkPopupInfo::OnEnabled() { Read(); }

void BookmarkPopupInfo::OnUpdate() {
  auto* view = View();
  // An empty _readCell differs from every point, so a read that found no selection on enabling is
  // made up for here.
  if (view && view->SelectedCell && _readCell != MapPoint(*view->SelectedCell)) Read();
}

void BookmarkPopupInfo::Read() {
  auto* view = View();
  if (!view || !view->SelectedCell || !Game::HasState()) return;
  _readCell = MapPoint(*view->SelectedCell);
  _marker = Game::State().MapManager().Context().Bookmark().Get(*_readCell);
  RaisePropertyChanged("Type");
  RaisePropertyChanged("IsLandmarkExist");
}

void BookmarkPopupInfo::OpenMarkerInfo() {
  auto* view = View();
  if (!view || !view->SelectedCell) return;
  // Opens for the cell selected at the tap, not for _readCell.
  WidgetServices::OpenPopup(PopupId::MarkerInfoPopUp, MapPoint(*view->SelectedCell));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BookmarkPopupInfo)
