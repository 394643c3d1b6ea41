// How loud a sound is by its distance from the listener: full within minRange, silent beyond maxRange, linear in
// between. Without a source or a listener it is at full volume.
#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets {

struct VolumetricAudioSettings {
  engine::Handle<engine::SceneObject> source, listener;
  float minRange = 0, maxRange = 0;
  // The last factor computed.
  float volumeValue = 1;

  // 0 to 1. Ranges that meet (min not below max) give full volume up to min and silence past it.
  float Value();
};

}  // namespace orbisk::assets
