// One voice of the audio system: a clip with volume, pitch and loop, routed to a mixer group.
//
// Made by AudioSystem::CreateSource; main thread only. Without a device the source keeps time itself (advanced by
// AudioSystem::Update), so IsPlaying and Time behave the same with or without sound.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace orbisk::engine {

class AudioClip;
class AudioMixerGroup;

namespace detail {
struct AudioCore;
struct AudioBuffer;
class AudioStream;
}  // namespace detail

class AudioSource : public std::enable_shared_from_this<AudioSource> {
 public:
  static constexpr float MinPitch = 0.01f;
  static constexpr float MaxPitch = 10.0f;

  explicit AudioSource(std::shared_ptr<detail::AudioCore> core);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Setting another clip stops the source. Null leaves it without clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const noexcept { return _clip; }

  // Volume 0..1 (clamped), before the group chain. Setting it ends a running fade.
  void SetVolume(float volume);
  float Volume() const noexcept { return _volume; }
  // Playback rate: 0.5 plays an octave lower and twice as long. Clamped to [MinPitch, MaxPitch].
  void SetPitch(float pitch);
  float Pitch() const noexcept { return _pitch; }
  void SetLoop(bool loop);
  bool Loop() const noexcept { return _loop; }
  // Null routes to the system's master group.
  void SetOutput(std::shared_ptr<AudioMixerGroup> group);
  const std::shared_ptr<AudioMixerGroup>& Output() const noexcept { return _output; }

  // Plays the clip from the start (again, if it was playing). Without a clip nothing happens.
  void Play();
  // Stops and rewinds; ends a running fade.
  void Stop();
  bool IsPlaying() const;
  // The position in the clip, in clip seconds.
  double Time() const;
  // Real seconds that one play from the start lasts: the clip's length divided by the pitch. Empty while looping or
  // without clip.
  std::optional<double> PlaybackLength() const;

  // Moves the volume linearly to `volume` over `seconds` of AudioSystem::Update. With `stopAtEnd`, the source stops
  // when it gets there, and the system keeps it alive until then even if its owner lets go (music that is handed over).
  void FadeTo(float volume, double seconds, bool stopAtEnd = false);
  bool IsFading() const noexcept { return _fade.has_value(); }

  // Volume times the gains of the output group and every group above it: the factor applied to the samples.
  float EffectiveGain() const;

 private:
  friend class AudioSystem;
  friend struct detail::AudioCore;

  struct Fade {
    float from;
    float to;
    double seconds;
    double elapsed;
    bool stopAtEnd;
  };

  // Steps fades and, without a device, the play clock.
  void Advance(double seconds);
  // The system's pause: the device's voice stands where it is, and goes on from there.
  void PauseVoice();
  void ResumeVoice();
  bool Paused() const;
  void ApplyGain();
  void SetVolumeKeepingFade(float volume);
  // Whether the device plays this voice: a clip's buffer on it, or a stream.
  bool Voiced() const noexcept { return _id && (_buffer || _stream); }
  void DropStream();

  std::shared_ptr<detail::AudioCore> _core;
  uint32_t _id = 0;  // the device's voice; 0 without a device
  std::shared_ptr<const AudioClip> _clip;
  std::shared_ptr<detail::AudioBuffer> _buffer;
  // A streamed clip's voice, fed by the system's feeder.
  std::shared_ptr<detail::AudioStream> _stream;
  std::shared_ptr<AudioMixerGroup> _output;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  std::optional<Fade> _fade;
  // The play clock without a device.
  bool _silentPlaying = false;
  double _silentTime = 0.0;
};

}  // namespace orbisk::engine
