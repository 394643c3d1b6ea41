// One clip by name, shared by every source that plays it and kept for the run; counted by holder, it holds its
// loader while anyone holds it.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "assets/audio/async_audio_collection_loader.h"

namespace orbisk::assets {

class AsyncAudioClip {
 public:
  AsyncAudioClip(const Lifetime& lifetime, AsyncAudioCollectionLoader& loader, std::string name);
  AsyncAudioClip(const AsyncAudioClip&) = delete;
  AsyncAudioClip& operator=(const AsyncAudioClip&) = delete;

  const std::string& Name() const noexcept { return _name; }
  // Ends with the manager that made it; holders let go of it then.
  const orbisk::Lifetime& Owner() const noexcept { return _lifetime; }
  void Retain(const void* holder);
  void Release(const void* holder);
  size_t RefsCount() const noexcept { return _holders.size(); }
  std::shared_ptr<const engine::AudioClip> Clip() const { return _loader.Get(_name); }
  bool IsReady() const { return Clip() != nullptr; }
  // The clip will not come: its resource is missing, its bundle failed or it does not decode.
  bool IsFailed() const { return _loader.IsFailed() || (_loader.IsLoaded() && !Clip()); }
  AsyncAudioCollectionLoader& Loader() noexcept { return _loader; }

  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener);
  void SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener);

 private:
  Lifetime _lifetime;
  AsyncAudioCollectionLoader& _loader;
  std::string _name;
  std::set<const void*> _holders;
};

}  // namespace orbisk::assets
