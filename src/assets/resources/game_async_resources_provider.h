// The game-wide source of bundle art and sound by name: the manifest's loader and paths, sprites and clips, made once
// over the shared bundle manager and kept for the run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/atlas/async_sprite_manager.h"
#include "assets/atlas/engine_texture_atlas.h"
#include "assets/audio/async_audio_manager.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "assets/resources/async_template_manager.h"

namespace orbisk::assets {

class GameAsyncResourcesProvider final : public ITemplateProvider {
 public:
  // The sheet of the preloader's frames, "preloader_sprite_sheet_00" to "_11" in the bundle "preloader".
  static constexpr std::string_view kPreloaderSpriteSheet = "PreloaderSpriteSheet";
  static constexpr int kPreloaderFrames = 12;

  GameAsyncResourcesProvider(const Lifetime& lifetime, AsyncBundleManager& bundles, engine::IRoutineProvider& routines,
                             engine::HttpClient* http, engine::TemplateLibrary& templates,
                             BundleSettings settings = {});

  GameResourcesPathLoader& Loader() noexcept { return _loader; }
  GameResourcesPathProvider& PathProvider() noexcept { return _paths; }
  AsyncSprite& GetSprite(const std::string& name) { return _sprites.GetSprite(name); }
  // A sprite already in memory, under a name of its own; an invalid one gives the one handle that is never ready.
  AsyncSprite& GetSprite(const std::string& name, const engine::Sprite& sprite) {
    return _engineSprites.GetSprite(name, sprite);
  }
  // The handle of a sprite given under its own name before; null when none was.
  AsyncSprite* FindSprite(const std::string& name) const { return _engineSprites.Find(name); }
  // Whether the manifest lists the name; false until it is known.
  bool HasSprite(const std::string& name) const { return _paths.HasPath(name); }
  AsyncAudioClip& GetClip(const std::string& name) { return _clips.GetAudioClip(name); }
  AsyncAudioManager& Clips() noexcept { return _clips; }
  AsyncTemplate& GetTemplate(const std::string& name) override { return _templates.GetTemplate(name); }
  AsyncPreloaderData& PreloaderData() noexcept { return _sprites.PreloaderData(); }
  std::unique_ptr<AsyncSpriteManager::UnloadLock> LockUnload() { return _sprites.LockUnload(); }

 private:
  void UsePreloaderSheet(const Lifetime& lifetime);

  EngineTextureAtlas _engineSprites;
  GameResourcesPathLoader _loader;
  GameResourcesPathProvider _paths;
  AsyncSpriteManager _sprites;
  AsyncAudioManager _clips;
  AsyncTemplateManager _templates;
};

}  // namespace orbisk::assets
