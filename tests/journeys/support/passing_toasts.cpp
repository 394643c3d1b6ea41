/*
 * Empties the queue of notifications first, so that none follows the toast on show, then lets the
 * player run until that toast is done.
 */
#include "journeys/support/passing_toasts.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/stage.h"
#include "game/game.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {

void LetToastsPass(Player& player) {
  Game::State().NotificationManager().Clear();
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>(engine::Inactive::Include);
  // Without a controller on the stage no toast can be showing.
  if (!toast) return;
  EXPECT_TRUE(player.WaitUntil([&] { return !toast->InProcess(); }, std::chrono::seconds(10)))
      << "a toast that does not pass";
}

}  // namespace orbisk::journeys
