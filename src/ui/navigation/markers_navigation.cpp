/*
 * Opens the markers tab with an empty record for viewing, or with a MarkersSelectData that carries
 * the pick's callback.
 */
#include "ui/navigation/markers_navigation.h"

#include <utility>

#include "engine/scene/stage.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"

namespace orbisk::MarkersNavigation {

namespace {

bool OpenList(const std::any& data) {
  // Looked up here because Navigator::Current() throws when there is no manager, while these
  // openers return false.
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager && Navigator(manager).OpenTab(WindowId::Markers, 0, data);
}

}  // namespace

bool Open() { return OpenList({}); }

bool OpenForSelect(std::function<void(MapPoint)> onSelect) { return OpenList(MarkersSelectData{std::move(onSelect)}); }

}  // namespace orbisk::MarkersNavigation
