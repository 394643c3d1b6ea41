// Scenes, and the few assets that are wanted by a bundle name and an asset name, loaded from the bundles of the
// manifest by name. A bundle is held by owners: whoever asked for it (for as long as the owner's lifetime lasts)
// and every scene built from it (for as long as the scene is loaded); the last one to go frees it. Loading a bundle
// loads the bundles it depends on first. A bundle that fails is asked for again, up to MaxAttempts times in all.
//
// A scene's bundle is named after the scene in lower case ("Scene_City" lies in "scene_city") and holds the
// scene's template under the same name; the template's roots become the scene's roots. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/game_resources_path_loader.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"

namespace orbisk::assets {

class BundleManager {
 public:
  static constexpr int MaxAttempts = 10;

  BundleManager(const Lifetime& lifetime, GameResourcesPathLoader& manifest, AsyncBundleManager& bundles,
                engine::Stage& stage, engine::TemplateLibrary& templates);
  BundleManager(const BundleManager&) = delete;
  BundleManager& operator=(const BundleManager&) = delete;

  // Holds the bundle of that name for `owner`, once the manifest is known; `done` learns whether it became ready
  // (false for a name the manifest lacks, and after the last failed attempt).
  void LoadBundleAsync(const std::string& bundleName, const Lifetime& owner, std::function<void(bool)> done = {});
  // Holds every bundle of the manifest for `owner`, reporting the average progress (0 to 1) when it changes, and 1
  // when all have ended their loads, failed or not.
  void LoadAllBundleHeadersAsync(const Lifetime& owner, std::function<void(float)> progress);
  // The bundle of exactly that name when it is ready; else null, and an error is logged.
  AsyncBundle* LoadBundle(const std::string& bundleName);
  AsyncBundle* LoadSceneBundle(const std::string& sceneName);
  // The bytes of an entry (its path inside the bundle) of a ready bundle; nullopt when either is missing, which is
  // logged.
  std::optional<std::vector<std::byte>> LoadAssetFromBundle(const std::string& bundleName, const std::string& entry,
                                                            bool reportMissing = true);

  // Loads the scene's bundle, then the scene from it, in place of the loaded scenes or beside them. `done` gets the
  // scene once it is built, or nothing when the bundle or its template could not be had (logged).
  void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode,
                 std::function<void(engine::Scene*)> done = {});

  static std::string SceneBundleName(const std::string& sceneName);

 private:
  struct Request;
  void Attempt(const std::shared_ptr<Request>& request);
  void Failed(const std::shared_ptr<Request>& request);
  void BuildScene(const std::string& sceneName, engine::LoadSceneMode mode, AsyncBundle& bundle,
                  const std::function<void(engine::Scene*)>& done);

  Lifetime _lifetime;
  GameResourcesPathLoader& _manifest;
  AsyncBundleManager& _bundles;
  engine::Stage& _stage;
  engine::TemplateLibrary& _templates;
};

}  // namespace orbisk::assets
