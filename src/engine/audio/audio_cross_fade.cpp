/*
 * Starts two linear volume fades of equal length, which the sources then step in Advance.
 */
#include "engine/audio/audio_cross_fade.h"

#include "core/errors.h"
#include "engine/audio/audio_source.h"

namespace orbisk::engine {

void CrossFade(const std::shared_ptr<AudioSource>& from, const std::shared_ptr<AudioSource>& to, float volume,
               double seconds) {
  if (!to) throw ArgumentNullError("to");
  if (!to->IsPlaying()) {
    // Comes before Play, or the start would sound at the old volume.
    to->SetVolume(0.0f);
    to->Play();
  }
  to->FadeTo(volume, seconds);
  if (from && from != to && from->IsPlaying()) from->FadeTo(0.0f, seconds, true);
}

}  // namespace orbisk::engine
