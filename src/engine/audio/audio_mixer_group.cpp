/*
 * Converts between decibels and linear gain, and keeps a tree of groups whose gains multiply on
 * the way to the root. Parents own their children while a child points back weakly, so there is no
 * ownership cycle. Groups made by AddChild share their parent's callback, so a change at any depth
 * reaches the same function.
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"

namespace orbisk::engine {

float DecibelsToGain(float decibels) {
  if (decibels <= AudioMixerGroup::MinVolumeDb) return 0.0f;
  // -20 dB gives 0.1 and 20 dB gives 10.
  return std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
  // Written as a negation so that NaN lands here too, with zero and negative gains.
  if (!(gain > 0.0f)) return AudioMixerGroup::MinVolumeDb;
  return std::clamp(20.0f * std::log10(gain), AudioMixerGroup::MinVolumeDb, AudioMixerGroup::MaxVolumeDb);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<std::function<void()>> changed)
    : _name(std::move(name)), _changed(std::move(changed)) {}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::CreateRoot(std::string name, std::function<void()> changed) {
  return std::make_shared<AudioMixerGroup>(std::move(name),
                                           std::make_shared<std::function<void()>>(std::move(changed)));
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::AddChild(std::string name) {
  auto child = std::make_shared<AudioMixerGroup>(std::move(name), _changed);
  child->_parent = weak_from_this();
  _children.push_back(child);
  return child;
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Find(std::string_view name) {
  if (_name == name) return shared_from_this();
  for (const auto& child : _children) {
    if (auto found = child->Find(name)) return found;
  }
  return nullptr;
}

void AudioMixerGroup::SetVolumeDb(float decibels) {
  if (std::isnan(decibels)) throw ArgumentError("The level is not a number", "decibels");
  const float level = std::clamp(decibels, MinVolumeDb, MaxVolumeDb);
  if (level == _volumeDb) return;
  _volumeDb = level;
  // Runs after the new level is stored, so a callback that reads Gain sees it.
  if (*_changed) (*_changed)();
}

float AudioMixerGroup::OwnGain() const noexcept { return DecibelsToGain(_volumeDb); }

// Two groups at -20 dB, one under the other, give 0.1 * 0.1 = 0.01.
float AudioMixerGroup::Gain() const {
  float gain = OwnGain();
  for (auto parent = _parent.lock(); parent; parent = parent->_parent.lock()) gain *= parent->OwnGain();
  return gain;
}

}  // namespace orbisk::engine
