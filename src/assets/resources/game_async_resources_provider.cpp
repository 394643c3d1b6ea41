#include "assets/resources/game_async_resources_provider.h"

namespace orbisk::assets {

GameAsyncResourcesProvider::GameAsyncResourcesProvider(const Lifetime& lifetime, AsyncBundleManager& bundles,
                                                       engine::IRoutineProvider& routines, engine::HttpClient* http,
                                                       engine::TemplateLibrary& templates, BundleSettings settings)
    : _engineSprites(lifetime),
      _loader(lifetime, std::move(settings), routines, http),
      _paths(lifetime, _loader),
      _sprites(lifetime, _paths, bundles),
      _clips(lifetime, _paths, bundles),
      _templates(lifetime, _paths, bundles, templates, routines) {}

}  // namespace orbisk::assets
