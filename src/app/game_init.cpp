/*
 * Counts the start-up loads in one shared wait status, which each load's callback lowers and a
 * routine polls every frame before the login scene is loaded.
 */
#include "app/game_init.h"

#include <utility>

#include "assets/bundles/bundle_manager.h"
#include "core/lifetime.h"
#include "engine/scene/routine_provider.h"
#include "game/game.h"

namespace orbisk {
engine::Routine GameInit::LoadGameAsync(std::shared_ptr<WaitStatus> status, std::function<void()> loadLogin) {
  while (!status->Complete()) co_await engine::NextFrame{};
  loadLogin();
}

void GameInit::Start(assets::BundleManager& bundles, const std::string& buildVersion, const Lifetime& owner,
                     std::function<void()> loadLogin) {
  Game::SetInitDone();
  auto status = std::make_shared<WaitStatus>();
  // Each load counts as running from its start until it ends.
  const auto tracked = [status] {
    status->Retain();
    return [status, done = false](bool) mutable {
      // A callback that is called again does not release its load twice.
      if (!std::exchange(done, true)) status->Release();
    };
  };
  bundles.Init(buildVersion, owner, tracked());
  for (const char* bundle : {kPreloaderBundle, kMusicBundle, kLoginSceneBundle}) {
    bundles.LoadBundleAsync(bundle, owner, tracked());
  }
  // Started last, once all four loads are counted; earlier, it could find the count at zero and
  // load the login too soon.
  Game::RoutineProvider().StartRoutine(LoadGameAsync(status, [alive = owner, loadLogin = std::move(loadLogin)] {
    if (!alive.IsTerminated()) loadLogin();
  }));
}

}  // namespace orbisk
