#include "ui/navigation/markers_navigation.h"

#include <utility>

#include "ui/widgets/game/widget_services.h"

namespace orbisk::MarkersNavigation {

bool Open() { return WidgetServices::OpenTab(WindowId::Markers, 0, {}); }

bool OpenForSelect(std::function<void(MapPoint)> onSelect) {
  return WidgetServices::OpenTab(WindowId::Markers, 0, MarkersSelectData{std::move(onSelect)});
}

}  // namespace orbisk::MarkersNavigation
