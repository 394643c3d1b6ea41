// GameInit: the start-up. It marks the start-up done (Game::InitDone), then loads the bundles' manifest
// (BundleManager::Init) and the bundles "preloader", "music" and "scene_login", all at once, and runs the login
// scene's load on the first frame at which all four have ended, whatever their outcome. The log handler is in place
// before: the program installs it first of all, so that the start-up's own records reach every sink.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/bundles/wait_status.h"
#include "engine/scene/routine.h"

namespace orbisk {

class Lifetime;
namespace assets {
class BundleManager;
}

class GameInit {
 public:
  // The count of the loads still running.
  using WaitStatus = assets::WaitStatus;
  // The bundles that the login screen needs.
  static constexpr const char* kPreloaderBundle = "preloader";
  static constexpr const char* kMusicBundle = "music";
  static constexpr const char* kLoginSceneBundle = "scene_login";

  // The bundle manager must outlive `owner`; `loadLogin` runs once, and not after `owner` has ended.
  static void Start(assets::BundleManager& bundles, const std::string& buildVersion, const Lifetime& owner,
                    std::function<void()> loadLogin);

  // Waits, a frame at a time, until no load is running, then loads the login scene.
  static engine::Routine LoadGameAsync(std::shared_ptr<WaitStatus> status, std::function<void()> loadLogin);
};

}  // namespace orbisk
