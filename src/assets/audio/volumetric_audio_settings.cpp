/*
 * Computes a volume factor from the distance between two scene objects and keeps the latest result
 * in volumeValue.
 */
#include "assets/audio/volumetric_audio_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace orbisk::assets {

float VolumetricAudioSettings::Value() {
  if (!source || !listener) return volumeValue = 1;
  const Vector3 a = source->Transform().WorldPosition(), b = listener->Transform().WorldPosition();
  const float d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  // Decided before the division below, which equal ranges would make a division by zero.
  if (minRange >= maxRange) return volumeValue = d <= minRange ? 1.0f : 0.0f;
  // With ranges 10 and 30, a distance of 15 gives -15 / -20 = 0.75.
  return volumeValue = std::clamp((d - maxRange) / (minRange - maxRange), 0.0f, 1.0f);
}

}  // namespace orbisk::assets
