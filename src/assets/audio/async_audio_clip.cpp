/*
 * Counts the holders of one clip and passes on to the loader only the change from none to some and
 * back. Loading, decoding and the signals are the loader's.
 */
#include "assets/audio/async_audio_clip.h"

namespace orbisk::assets {

AsyncAudioClip::AsyncAudioClip(const Lifetime& lifetime, AsyncAudioCollectionLoader& loader, std::string name)
    : _lifetime(lifetime), _loader(loader), _name(std::move(name)) {}

// A holder counts once however often it retains: two Retain calls and one Release by the same
// holder leave none.
void AsyncAudioClip::Retain(const void* holder) {
  if (_holders.insert(holder).second && _holders.size() == 1) _loader.Retain(this);
}

void AsyncAudioClip::Release(const void* holder) {
  if (_holders.erase(holder) && _holders.empty()) _loader.Release(this);
}

// The signal is for the whole resource, so a listener still has to ask IsReady() whether this clip
// came with it.
void AsyncAudioClip::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loader.SubscribeOnLoaded(lifetime, std::move(listener));
}
void AsyncAudioClip::SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loader.SubscribeOnUnloaded(lifetime, std::move(listener));
}
void AsyncAudioClip::SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener) {
  _loader.SubscribeOnFailed(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
