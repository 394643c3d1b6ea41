/*
 * Shows a maintenance notice whose remaining time is worked out anew at each read, while a routine
 * raises the property once a second.
 */
#include "screens/login/server_maintenance_content.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "state/server_maintenance_manager.h"

namespace orbisk {

void ServerMaintenanceContent::Describe(engine::Members<ServerMaintenanceContent>& members) {
  members.Base<PopupContent>()
      .Property("InfoTextWithDuration", [](const ServerMaintenanceContent&) { return InfoTextWithDuration(); })
      .Property("TimeLeftText", [](const ServerMaintenanceContent& self) { return self.TimeLeftText(); })
      .Action("Ok", &ServerMaintenanceContent::Ok);
}

std::string ServerMaintenanceContent::InfoTextWithDuration() { return LocalizationTerms::Get("MaintenanceTimer"); }

std::string ServerMaintenanceContent::TimeLeftText() const {
  // The stored notification only decides whether there is a text; the time itself comes from the
  // manager.
  if (!_data || !Game::HasState()) return {};
  TimeSpan left = Game::State().ServerMaintenanceManager().TimeLeft();
  // Past the start the difference turns negative, so 5 seconds late is shown as zero.
  if (left.Ticks() < 0) left = TimeSpan();
  return DataFormatEx::ToTimeString(left, false);
}

void ServerMaintenanceContent::Show(const std::any& data) {
  // Set before the base's Show, so a TimeLeftText read during it already finds the notification.
  _data = Game::HasState() ? Game::State().ServerMaintenanceManager().GetState() : nullptr;
  PopupContent::Show(data);
  StartRoutine(CountDown(), Showing());
}

engine::Routine ServerMaintenanceContent::CountDown() {
  // The loop has no exit; the lifetime given to StartRoutine bounds it.
  while (true) {
    co_await engine::WaitRealSeconds{1};
    RaisePropertyChanged("TimeLeftText");
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ServerMaintenanceContent)
