#include "assets/resources/game_async_resources_provider.h"

#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"

namespace orbisk::assets {

GameAsyncResourcesProvider::GameAsyncResourcesProvider(const Lifetime& lifetime, AsyncBundleManager& bundles,
                                                       engine::IRoutineProvider& routines, engine::HttpClient* http,
                                                       engine::TemplateLibrary& templates, BundleSettings settings)
    : _engineSprites(lifetime),
      _loader(lifetime, std::move(settings), routines, http),
      _paths(lifetime, _loader),
      _sprites(lifetime, _paths, bundles),
      _clips(lifetime, _paths, bundles),
      _templates(lifetime, _paths, bundles, templates, routines) {
  UsePreloaderSheet(lifetime);
}

// The shared preloader plays the frames of the sheet "PreloaderSpriteSheet" (the bundle "preloader") at 12 frames a
// second, once all of them have come; until then, and without the sheet, images show no preloader.
void GameAsyncResourcesProvider::UsePreloaderSheet(const Lifetime& lifetime) {
  // Sprites go by their names in underscore form: "preloader_sprite_sheet_00" and on.
  const std::string sheet = StringEx::ToUnderscore(kPreloaderSpriteSheet);
  auto frames = std::make_shared<std::vector<AsyncSprite*>>();
  for (int frame = 0; frame < kPreloaderFrames; ++frame) {
    const std::string number = std::to_string(frame);
    frames->push_back(&_sprites.GetSprite(sheet + "_" + (number.size() < 2 ? "0" + number : number)));
  }
  const auto fill = [this, frames] {
    if (_sprites.PreloaderData().HasData()) return;
    std::vector<engine::Sprite> sprites;
    for (AsyncSprite* frame : *frames) {
      if (!frame->IsReady()) return;
      try {
        sprites.push_back(frame->Sprite()->ToEngineSprite());
      } catch (const Error& error) {
        Log::Warning("[GameAsyncResourcesProvider] - The preloader's frame " + frame->Name() +
                     " does not read: " + error.what());
        return;
      }
    }
    _sprites.PreloaderData().Sprites = std::move(sprites);
    _sprites.PreloaderData().Fps = AsyncPreloaderData::DefaultFps;
  };
  for (AsyncSprite* frame : *frames) {
    frame->SubscribeOnLoaded(lifetime, fill);
    frame->Retain(this);
  }
}

}  // namespace orbisk::assets
