/*
 * Reuses the streamed source already on the object or adds one, then gives it the clip, so
 * repeated calls work on one component.
 */
#include "assets/audio/async_audio_utility.h"

#include "engine/scene/scene_object.h"

namespace orbisk::assets {

engine::Handle<AsyncAudioSource> AsyncAudioUtility::Set(engine::SceneObject& object,
                                                        std::shared_ptr<engine::AudioSource> source,
                                                        AsyncAudioClip* clip, AsuncAudioSettings settings) {
  if (!source) return {};
  auto streamed = object.GetComponent<AsyncAudioSource>();
  if (streamed) {
    streamed->Attach(std::move(source), settings);
  } else {
    streamed = object.AddComponent<AsyncAudioSource>(std::move(source), settings);
    // Attach applies the settings itself; a component just added needs this explicit call.
    streamed->ApplySettings();
  }
  streamed->SetAudioClip(clip);
  return streamed;
}

}  // namespace orbisk::assets
