/*
 * Makes clip handles and loaders on first request and returns the same ones afterwards. Clips
 * whose names lead to the same resource path share one loader, so its bundle is held once for all
 * of them.
 */
#include "assets/audio/async_audio_manager.h"

namespace orbisk::assets {

AsyncAudioManager::AsyncAudioManager(const Lifetime& lifetime, IResourcePathProvider& paths,
                                     AsyncBundleManager& bundles)
    : _lifetime(lifetime), _paths(paths), _bundles(bundles) {}

AsyncAudioClip& AsyncAudioManager::GetAudioClip(const std::string& clipName) {
  // The new slot is empty until the handle is made; should that throw, the next call finds it null
  // and tries again.
  auto& clip = _clips[clipName];
  if (!clip) clip = std::make_unique<AsyncAudioClip>(_lifetime, GetAudioCollection(clipName), clipName);
  return *clip;
}

AsyncAudioCollectionLoader& AsyncAudioManager::GetAudioCollection(const std::string& clipName) {
  IResourcePath& path = _paths.Get(clipName);
  // Keyed by the address of the path object, so the provider must return the same object for the
  // same resource.
  auto& loader = _loaders[&path];
  if (!loader) loader = std::make_unique<AsyncAudioCollectionLoader>(_lifetime, path, _bundles);
  return *loader;
}

}  // namespace orbisk::assets
