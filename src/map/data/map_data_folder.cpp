#include "map/data/map_data_folder.h"

#include "assets/bundles/content_root.h"
#include "state/map/game_context_provider.h"

namespace orbisk {

namespace {

class InlineDispatcher final : public IDispatcher {
 public:
  void Dispatch(Action action) override { action(); }
};

}  // namespace

MapDataFolder MapDataFolder::Of(const GameContextProvider& context, engine::HttpClient* http) {
  return {DefaultRoot().string(), context.Dispatcher(), http, context.Lifetime()};
}

std::filesystem::path MapDataFolder::DefaultRoot() { return assets::ContentRoot::Path() / "map"; }

IDispatcher& MapDataFolder::DispatcherOrInline() const {
  static InlineDispatcher inlineDispatcher;
  return Dispatcher ? *Dispatcher : inlineDispatcher;
}

}  // namespace orbisk
