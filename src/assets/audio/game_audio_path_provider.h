// Clip paths over the manifest, for sound alone: once the manifest's tables are built, a background pass makes the
// path of every resource and hands each resolution to the main thread; then a path asked for that the manifest
// does not list resolves as missing. A path asked for after the tables are known resolves at once.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "assets/bundles/game_resources_path_loader.h"
#include "assets/bundles/game_resources_path_provider.h"
#include "core/dispatcher.h"

namespace orbisk::assets {

// The path of one clip: resolved with the manifest's resource of its name (its file name, bundle and type), or as
// missing (type 0, the clip's own name). Sprites and clips resolve alike, so a clip's path is a texture's.
using AudioClipPath = TexturePath;

class GameAudioPathProvider final : public IResourcePathProvider {
 public:
  GameAudioPathProvider(const Lifetime& lifetime, GameResourcesPathLoader& loader, IDispatcher& dispatcher);
  // Waits for the background pass.
  ~GameAudioPathProvider() override;
  GameAudioPathProvider(const GameAudioPathProvider&) = delete;
  GameAudioPathProvider& operator=(const GameAudioPathProvider&) = delete;

  IResourcePath& Get(const std::string& clipName) override;
  // Whether a path of that name has been made, by a request or by the background pass.
  bool HasPath(const std::string& clipName) const override;
  // Every listed path is resolved and the rest are missing.
  bool DataReady() const noexcept { return _state->dataReady; }

 private:
  struct State {
    explicit State(const Lifetime& lifetime) : lifetime(lifetime) {}
    AudioClipPath& Path(const std::string& name);

    Lifetime lifetime;
    mutable std::mutex lock;
    std::map<std::string, std::unique_ptr<AudioClipPath>> paths;
    std::shared_ptr<const IBundleResourceProvider> tables;
    bool dataReady = false, alive = true;
  };
  void Walk();

  IDispatcher& _dispatcher;
  std::shared_ptr<State> _state;
  std::thread _walk;
};

}  // namespace orbisk::assets
