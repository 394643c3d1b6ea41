// What a button, a building or an effect plays: a library by name, a clip key in it and a volume (1 meaning the
// clip's own). A reference without a library, or to a key its library lacks, is logged and plays nothing.
#pragma once

#include <string>

#include "assets/audio/async_audio_source.h"
#include "core/log.h"

namespace orbisk::assets {

class AudioManager;
class AudioLibrary;

struct AudioItemProp {
  std::string library;
  int clip = 0;
  float volume = 1.0f;

  // By the library's play type.
  engine::Handle<AsyncAudioSource> Play(AudioManager& manager, const LogContext* context) const;
  engine::Handle<AsyncAudioSource> PlayOneShot(AudioManager& manager, const LogContext* context) const;
  engine::Handle<AsyncAudioSource> PlayLooped(AudioManager& manager, const LogContext* context) const;
  void Stop(AudioManager& manager, const LogContext* context, bool useFade) const;

 private:
  AudioLibrary* Find(AudioManager& manager, const LogContext* context, bool checkKey) const;
};

}  // namespace orbisk::assets
