/*
 * Republishes the selected cell's marker as bound properties, taken from one source function
 * shared by all instances. OnEnabled and OnUpdate lead to Read, which caches cell and marker;
 * OnUpdate compares the cached cell with the selected one. OpenMarkerInfo asks the source again
 * instead of using the cache.
 */
#include "ui/frames/bookmark_popup_info.h"

#include <utility>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"

namespace orbisk {

namespace {

BookmarkPopupInfo::Source& Installed() {
  static BookmarkPopupInfo::Source source;
  return source;
}

// Turns a source not yet installed into "nothing selected", so callers have one empty case to
// handle.
std::optional<BookmarkPopupInfo::SelectedCell> Selected() { return Installed() ? Installed()() : std::nullopt; }

}  // namespace

void BookmarkPopupInfo::Describe(engine::Members<BookmarkPopupInfo>& members) {
  members.Property("Type", &BookmarkPopupInfo::Type)
      .Property("IsLandmarkExist", &BookmarkPopupInfo::IsLandmarkExist)
      .Action("OpenMarkerInfo", &BookmarkPopupInfo::OpenMarkerInfo);
}

void BookmarkPopupInfo::UseSource(Source source) { Installed() = std::move(source); }

void BookmarkPopupInfo::OnEnabled() { Read(); }

void BookmarkPopupInfo::OnUpdate() {
  if (!Installed()) return;
  const auto selected = Selected();
  // Only a change of cell counts: a marker altered on the same cell is read at the next enabling.
  // Before the first read _readCell is empty and differs from any cell.
  if (selected && _readCell != selected->cell) Read();
}

void BookmarkPopupInfo::Read() {
  const auto selected = Selected();
  // With nothing selected, the last cell and marker are kept and no change is raised.
  if (!selected) return;
  _readCell = selected->cell;
  _marker = selected->marker;
  RaisePropertyChanged("Type");
  RaisePropertyChanged("IsLandmarkExist");
}

void BookmarkPopupInfo::OpenMarkerInfo() {
  const auto selected = Selected();
  if (!selected) return;
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (manager) Navigator(manager).OpenPopup(PopupId::MarkerInfoPopUp, selected->cell);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BookmarkPopupInfo)
