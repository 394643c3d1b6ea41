#include "screens/minimap/minimap_jump.h"

#include "engine/scene/stage.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::MiniMapJump {

bool GoTo(const KingdomLocation& location) {
  auto& stage = engine::Stage::Current();
  if (auto manager = stage.FindObjectOfType<UIManager>(engine::Inactive::Include)) manager->CloseAll();
  auto root = stage.FindObjectOfType<MapRoot>(engine::Inactive::Include);
  if (!root || !root->ViewManager()) return false;
  root->ViewManager()->Load(MapPoint(location.X, location.Y));
  return true;
}

void AskGoTo(const KingdomLocation& location) {
  auto cell = MakeRef<KingdomLocation>(location);
  WidgetServices::OpenPopup(PopupId::GoToCoordinatesConfirmPopup,
                            GoToCoordinatesConfirmData{.location = cell, .successCallback = [cell] { GoTo(*cell); }});
}

}  // namespace orbisk::MiniMapJump
