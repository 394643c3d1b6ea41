/*
 * Resolves clip names against the manifest's tables, both on request and in one background pass
 * over the listed resources. The pass only creates paths on its thread; their resolution goes
 * through the dispatcher. The state is shared by pointer with the thread and the queued actions,
 * so it outlives the provider while they need it.
 */
#include "assets/audio/game_audio_path_provider.h"

namespace orbisk::assets {

AudioClipPath& GameAudioPathProvider::State::Path(const std::string& name) {
  std::lock_guard guard(lock);
  // The reference returned stays valid without the lock, because each path sits behind its own
  // pointer and is not erased.
  auto& path = paths[name];
  if (!path) path = std::make_unique<AudioClipPath>(lifetime, name);
  return *path;
}

GameAudioPathProvider::GameAudioPathProvider(const Lifetime& lifetime, GameResourcesPathLoader& loader,
                                             IDispatcher& dispatcher)
    : _dispatcher(dispatcher), _state(std::make_shared<State>(lifetime)) {
  loader.SubscribeOnLoaded(lifetime, [this, &loader] {
    {
      std::lock_guard guard(_state->lock);
      _state->tables = loader.Result();
    }
    Walk();
  });
}

GameAudioPathProvider::~GameAudioPathProvider() {
  // Cleared first, so that actions still queued after the join do nothing when they run.
  _state->alive = false;
  if (_walk.joinable()) _walk.join();
}

void GameAudioPathProvider::Walk() {
  // The thread stays joinable until the destructor, so a later load replaces the tables without
  // starting a second pass.
  if (_walk.joinable()) return;
  // The walk holds the tables it reads: a later load replaces the state's own under the lock meanwhile.
  std::shared_ptr<const IBundleResourceProvider> tables;
  {
    std::lock_guard guard(_state->lock);
    tables = _state->tables;
  }
  _walk = std::thread([state = _state, tables = std::move(tables), &dispatcher = _dispatcher] {
    for (const UriResource* resource : tables->Resources()) {
      AudioClipPath* path = &state->Path(resource->Name);
      // Capturing the tables keeps alive the provider that the resource pointer came from.
      dispatcher.Dispatch([state, tables, path, resource] {
        if (state->alive && !state->lifetime.IsTerminated()) path->Resolve(resource);
      });
    }
    // Queued after the resolutions: with a dispatcher that keeps order, a path still not ready
    // here was not in the walked tables.
    dispatcher.Dispatch([state] {
      if (!state->alive || state->lifetime.IsTerminated()) return;
      std::vector<AudioClipPath*> unresolved;
      {
        std::lock_guard guard(state->lock);
        state->dataReady = true;
        for (auto& [name, path] : state->paths) {
          if (!path->IsReady()) unresolved.push_back(path.get());
        }
      }
      // Done outside the lock, which is not recursive: a Get reached from Resolve would otherwise
      // deadlock.
      for (auto* path : unresolved) path->Resolve(nullptr);
    });
  });
}

IResourcePath& GameAudioPathProvider::Get(const std::string& clipName) {
  AudioClipPath& path = _state->Path(clipName);
  std::shared_ptr<const IBundleResourceProvider> tables;
  {
    std::lock_guard guard(_state->lock);
    tables = _state->tables;
  }
  if (tables) path.Resolve(tables->GetResource(clipName));
  return path;
}

bool GameAudioPathProvider::HasPath(const std::string& clipName) const {
  std::lock_guard guard(_state->lock);
  return _state->paths.contains(clipName);
}

}  // namespace orbisk::assets
