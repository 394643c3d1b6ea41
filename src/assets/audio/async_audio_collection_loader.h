// The loader of one bundle resource that holds clips: a single clip, or a collection (every sound file of the
// bundle). Counted by clip handle: the first one loads the bundle and decodes, the last one to leave drops the
// decoded clips and releases the bundle. A resource the manifest does not list, a bundle that fails or a file that
// does not decode is reported as failed, so that nobody waits for it for ever.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/bundle_resource_hold.h"
#include "assets/bundles/resource_path.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/audio/audio_clip.h"

namespace orbisk::assets {

// A resource of many clips: every sound file of its bundle, in name order. Unloading goes by holders whatever
// DoNotUnload says.
struct AsyncAudioCollection {
  bool DoNotUnload = false;
  std::vector<std::shared_ptr<const engine::AudioClip>> Clips;

  // By clip name, ascending.
  void SortClips();
};

class AsyncAudioCollectionLoader {
 public:
  AsyncAudioCollectionLoader(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles);
  AsyncAudioCollectionLoader(const AsyncAudioCollectionLoader&) = delete;
  AsyncAudioCollectionLoader& operator=(const AsyncAudioCollectionLoader&) = delete;

  const std::string& Name() const { return _path.Name(); }
  void Retain(const void* clip);
  void Release(const void* clip);
  size_t RefsCount() const noexcept { return _holders.size(); }
  // The decoded clip of that name while loaded, else null.
  std::shared_ptr<const engine::AudioClip> Get(const std::string& clipName) const;
  bool IsLoaded() const noexcept { return _loaded; }
  // The loaded collection; null while not loaded and for a single clip.
  const AsyncAudioCollection* Collection() const noexcept { return _collection ? &*_collection : nullptr; }
  bool IsFailed() const noexcept { return _failed; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener);

 private:
  void Decode(const BundleArchive& archive);
  void Fail(const std::string& why);
  void Stopped();

  Lifetime _lifetime;
  IResourcePath& _path;
  std::set<const void*> _holders;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> _clips;
  std::optional<AsyncAudioCollection> _collection;
  bool _loaded = false, _failed = false;
  Signal<> _loadedSignal, _unloadedSignal, _failedSignal;
  BundleResourceHold _hold;
};

}  // namespace orbisk::assets
