// One clip handle per clip name and one loader per resource, for the manager's whole life.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "assets/audio/async_audio_clip.h"
#include "assets/bundles/game_resources_path_provider.h"

namespace orbisk::assets {

class AsyncAudioManager {
 public:
  AsyncAudioManager(const Lifetime& lifetime, IResourcePathProvider& paths, AsyncBundleManager& bundles);

  AsyncAudioClip& GetAudioClip(const std::string& clipName);
  AsyncAudioCollectionLoader& GetAudioCollection(const std::string& clipName);

 private:
  Lifetime _lifetime;
  IResourcePathProvider& _paths;
  AsyncBundleManager& _bundles;
  std::map<std::string, std::unique_ptr<AsyncAudioClip>> _clips;
  std::map<const IResourcePath*, std::unique_ptr<AsyncAudioCollectionLoader>> _loaders;
};

}  // namespace orbisk::assets
