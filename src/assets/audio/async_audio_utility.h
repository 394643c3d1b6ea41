// Streamed playback through an engine source that exists already: the scene object's streamed source (added when it
// has none) takes the engine source, the settings and the clip. Without an engine source nothing happens.
#pragma once

#include <memory>

#include "assets/audio/async_audio_source.h"

namespace orbisk::engine {
class SceneObject;
}

namespace orbisk::assets {

struct AsyncAudioUtility {
  static engine::Handle<AsyncAudioSource> Set(engine::SceneObject& object, std::shared_ptr<engine::AudioSource> source,
                                              AsyncAudioClip* clip, AsuncAudioSettings settings);
  // The same as Set, under the other name callers know it by.
  static engine::Handle<AsyncAudioSource> SetAudioClip(engine::SceneObject& object,
                                                       std::shared_ptr<engine::AudioSource> source,
                                                       AsyncAudioClip* clip, AsuncAudioSettings settings) {
    return Set(object, std::move(source), clip, settings);
  }
};

}  // namespace orbisk::assets
