// Scenes, and the few assets that are wanted by a bundle name and an asset name, loaded from the bundles of the
// manifest by name. A bundle is held by owners: whoever asked for it (for as long as the owner's lifetime lasts)
// and every scene built from it (for as long as the scene is loaded); the last one to go frees it. Loading a bundle
// loads the bundles it depends on first. A bundle that fails is asked for again, up to MaxAttempts times in all.
//
// A scene's bundle is named after the scene in lower case ("Scene_City" lies in "scene_city") and holds the
// scene's template under the same name; the template's roots become the scene's roots. Init reads the bundles'
// version (the last part of the build version) and waits for the manifest of the platform (BuildTarget); the
// start-up runs it beside the loads of its first bundles. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/game_resources_path_loader.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"

namespace orbisk::assets {

class BundleManager {
 public:
  static constexpr int MaxAttempts = 10;
  // The platform whose bundles this build loads: the first part of the manifest's platform folder.
  static constexpr std::string_view BuildTarget = "desktop";

  BundleManager(const Lifetime& lifetime, GameResourcesPathLoader& manifest, AsyncBundleManager& bundles,
                engine::Stage& stage, engine::TemplateLibrary& templates);
  BundleManager(const BundleManager&) = delete;
  BundleManager& operator=(const BundleManager&) = delete;

  // Takes the bundles' version from the build version ("1.0.345" gives 345; a last part that is no number gives 0)
  // and calls `done` once the manifest is known (at once when it is), with whether it could be had.
  void Init(const std::string& buildVersion, const Lifetime& owner, std::function<void(bool)> done = {});
  int BundleVersion() const noexcept { return _bundleVersion; }
  static int BundleVersionOf(const std::string& buildVersion);

  // Holds the bundle of that name for `owner`, once the manifest is known; `done` learns whether it became ready
  // (false for a name the manifest lacks, and after the last failed attempt).
  void LoadBundleAsync(const std::string& bundleName, const Lifetime& owner, std::function<void(bool)> done = {});
  // Holds every bundle of the manifest for `owner`, loading at once all that are not ready yet; reports the average
  // progress of those loads (0 to 1) when one ends, and 1 when all have ended, failed or not (at once when none was
  // needed).
  void LoadAllBundleHeadersAsync(const Lifetime& owner, std::function<void(float)> progress);
  // The bundle of exactly that name when it is ready; else null, and an error is logged.
  AsyncBundle* LoadBundle(const std::string& bundleName);
  // Whether the manifest is known and lists the bundle of exactly that name; logs nothing.
  bool Lists(const std::string& bundleName) const;
  // Whether the bundle of exactly that name is ready; logs nothing.
  bool IsReady(const std::string& bundleName) const;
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
  int _bundleVersion = 0;
};

}  // namespace orbisk::assets
