/*
 * Answers the leave-or-stay question: one button asks the application to quit, the other closes
 * the popup, and both do nothing while the popup does not accept input.
 */
#include "screens/account/exit_game_content.h"

#include "engine/platform/application.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void ExitGameContent::Describe(engine::Members<ExitGameContent>& members) {
  members.Base<PopupContent>().Action("ExitGame", &ExitGameContent::ExitGame).Action("Stay", &ExitGameContent::Stay);
}

void ExitGameContent::ExitGame() {
  if (!AcceptsInput()) return;
  engine::Application::RequestQuit();
}

void ExitGameContent::Stay() {
  if (AcceptsInput()) CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ExitGameContent)
