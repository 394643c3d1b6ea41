/*
 * Resolves the library name and the clip key against the manager's libraries and forwards to the
 * library with the stored volume. Find runs first in each operation, and Guarded wraps the calls
 * that start a sound, so a failed lookup or a thrown Error ends as a log entry and an empty
 * handle.
 */
#include "assets/audio/audio_item_prop.h"

#include "assets/audio/audio_manager.h"
#include "core/errors.h"

namespace orbisk::assets {

AudioLibrary* AudioItemProp::Find(AudioManager& manager, const LogContext* context, bool checkKey) const {
  for (auto& candidate : manager.Libraries()) {
    if (candidate.Name() != library) continue;
    // Only Play asks for this check. The other operations pass an unknown key on to the library,
    // whose GetClipInfo logs it and returns null, so nothing starts or stops.
    if (checkKey && !candidate.HasClip(clip)) {
      Log::Error("[AudioItemProp] - _library has not clip with key: " + std::to_string(clip), context);
      return nullptr;
    }
    return &candidate;
  }
  Log::Error(library.empty() ? std::string("[AudioItemProp] - _library prop dont set.")
                             : "[AudioItemProp] - there is no library " + library,
             context);
  return nullptr;
}

namespace {

// Catches Error alone, so a clip that fails to start does not break the event that asked for it;
// other exceptions still reach the caller.
template <class F>
engine::Handle<AsyncAudioSource> Guarded(const LogContext* context, F play) {
  try {
    return play();
  } catch (const Error&) {
    Log::Exception(std::current_exception(), context);
    return {};
  }
}

}  // namespace

engine::Handle<AsyncAudioSource> AudioItemProp::Play(AudioManager& manager, const LogContext* context) const {
  AudioLibrary* found = Find(manager, context, true);
  if (!found) return {};
  return Guarded(context, [&] { return found->Play(manager, clip, volume); });
}

engine::Handle<AsyncAudioSource> AudioItemProp::PlayOneShot(AudioManager& manager, const LogContext* context) const {
  AudioLibrary* found = Find(manager, context, false);
  if (!found) return {};
  return Guarded(context, [&] { return found->PlayOneShot(manager, clip, volume); });
}

engine::Handle<AsyncAudioSource> AudioItemProp::PlayLooped(AudioManager& manager, const LogContext* context) const {
  AudioLibrary* found = Find(manager, context, false);
  if (!found) return {};
  return Guarded(context, [&] { return found->PlayLooped(manager, clip, volume); });
}

void AudioItemProp::Stop(AudioManager& manager, const LogContext* context, bool useFade) const {
  if (AudioLibrary* found = Find(manager, context, false)) found->Stop(clip, useFade);
}

}  // namespace orbisk::assets
