// A node of the mixer tree (master > music, sfx, …). Each group has a level in decibels; what a source routed to a
// group sends out is its own volume times the linear gains of the group and of every group above it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk::engine {

class AudioMixerGroup : public std::enable_shared_from_this<AudioMixerGroup> {
 public:
  // Levels are kept in this range; the floor means silence, not a quiet hum.
  static constexpr float MinVolumeDb = -80.0f;
  static constexpr float MaxVolumeDb = 20.0f;

  // A root group. `changed` runs after any level in the tree changes (the audio system refreshes its sources).
  static std::shared_ptr<AudioMixerGroup> CreateRoot(std::string name, std::function<void()> changed = {});

  const std::string& Name() const noexcept { return _name; }
  std::shared_ptr<AudioMixerGroup> Parent() const { return _parent.lock(); }
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Children() const noexcept { return _children; }

  // Adds a group below this one, at 0 dB.
  std::shared_ptr<AudioMixerGroup> AddChild(std::string name);
  // The first group of that name in this subtree, this group included, depth first; null when there is none.
  std::shared_ptr<AudioMixerGroup> Find(std::string_view name);

  float VolumeDb() const noexcept { return _volumeDb; }
  // Clamped to [MinVolumeDb, MaxVolumeDb]; NaN is refused with ArgumentError.
  void SetVolumeDb(float decibels);

  // The linear gain of this group alone (0 at the floor) and through the whole chain up to the root.
  float OwnGain() const noexcept;
  float Gain() const;

  AudioMixerGroup(std::string name, std::shared_ptr<std::function<void()>> changed);

 private:
  std::string _name;
  std::weak_ptr<AudioMixerGroup> _parent;
  std::vector<std::shared_ptr<AudioMixerGroup>> _children;
  float _volumeDb = 0.0f;
  std::shared_ptr<std::function<void()>> _changed;
};

// Decibels to a linear factor and back; the floor maps to 0 and 0 to the floor.
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

}  // namespace orbisk::engine
