// The audio output: a device (or none), the mixer tree and the voices. Usually one; main thread only.
//
// Without a usable device the system is silent: sources, groups, fades and one-shots all work and keep time, nothing
// is heard and nothing is reported. A loopback system renders into memory instead of a device, so that tests can
// measure what would be heard.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace orbisk::engine {

class AudioClip;
class AudioMixerGroup;
class AudioSource;

namespace detail {
struct AudioCore;
}

struct OneShotSettings {
  float Volume = 1.0f;
  float Pitch = 1.0f;
  std::shared_ptr<AudioMixerGroup> Output;  // null: master
};

class AudioSystem {
 public:
  // The default output device, or a silent system when there is none.
  static std::unique_ptr<AudioSystem> Open();
  static std::unique_ptr<AudioSystem> OpenSilent();
  // Renders stereo float samples on demand; NotSupportedError when the loopback extension is missing.
  static std::unique_ptr<AudioSystem> OpenLoopback(int sampleRate);

  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsSilent() const;
  int SampleRate() const;

  // The root of the mixer tree, named "Master". Groups below it are added with AddChild.
  const std::shared_ptr<AudioMixerGroup>& Master() const;
  // The first group of that name anywhere in the tree, or null.
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  std::shared_ptr<AudioSource> CreateSource();
  // Plays a clip once on a voice of its own, freed when it has played out (its length divided by the pitch). Without
  // a clip nothing is allocated.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, const OneShotSettings& settings = {});

  // Per frame: steps fades, frees finished one-shots and faded-out sources, keeps time without a device.
  void Update(double deltaSeconds);

  // Paused (the window is minimised), every voice stands where it is, and with false those that were playing go on
  // from there; a voice told to play meanwhile starts then. Fades and the play clocks without a device stand still,
  // nothing is freed, and a paused voice still counts as playing.
  void SetPaused(bool paused);
  bool IsPaused() const;

  // Voices alive: sources that someone holds, one-shots and sources fading out.
  size_t VoiceCount() const;
  // Of those, the ones the system itself keeps alive (one-shots and fade-outs).
  size_t HeldVoiceCount() const;
  // Whether a voice's volume is on its way somewhere (a fade that Update steps).
  bool HasFades() const;

  // Loopback only: mixes the next `frames` frames and returns them interleaved (left, right), feeding the streamed
  // voices as it goes, as the feeder thread does for a device.
  std::vector<float> Render(int frames);

 private:
  explicit AudioSystem(std::shared_ptr<detail::AudioCore> core);
  std::shared_ptr<detail::AudioCore> _core;
};

}  // namespace orbisk::engine
