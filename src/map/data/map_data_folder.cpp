/*
 * Fills a MapDataFolder from a game context and supplies a dispatcher where none was given.
 */
#include "map/data/map_data_folder.h"

#include "assets/bundles/content_root.h"
#include "core/mock_dispatcher.h"
#include "state/map/game_context_provider.h"

namespace orbisk {

MapDataFolder MapDataFolder::Of(const GameContextProvider& context, engine::HttpClient* http) {
  return {DefaultRoot().string(), context.Dispatcher(), http, context.Lifetime()};
}

std::filesystem::path MapDataFolder::DefaultRoot() { return assets::ContentRoot::Path() / "map"; }

IDispatcher& MapDataFolder::DispatcherOrInline() const {
  // Static, so the returned reference outlives the call; folders without a dispatcher all share
  // it.
  static MockDispatcher inlineDispatcher;
  return Dispatcher ? *Dispatcher : inlineDispatcher;
}

}  // namespace orbisk
