// A component that plays a streamed clip: it holds the clip while enabled, starts it when it arrives, and removes
// its object when done. A clip that starts without a fade-in removes its object after its length at the source's
// pitch unless it loops by then (so a clip at a low pitch plays to its end); a one-shot whose clip will never come, or
// that has none by its first frame, removes itself too. Fades
// step once a frame by a twenty-fifth of the target (in) or of the starting volume (out).
#pragma once

#include <memory>
#include <optional>

#include "assets/audio/async_audio_clip.h"
#include "assets/audio/volumetric_audio_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace orbisk::assets {

struct AsuncAudioSettings {
  float Volume = 1.0f;
  bool Loop = false;
  bool UseFadeIn = false;
  bool UseFadeOut = false;
  float Pitch = 1.0f;
};

class AsyncAudioSource final : public engine::Component {
 public:
  static constexpr int FadeSteps = 25;

  AsyncAudioSource(engine::AudioSystem& system, AsuncAudioSettings settings = {});
  // Plays through an engine source that exists already.
  explicit AsyncAudioSource(std::shared_ptr<engine::AudioSource> source, AsuncAudioSettings settings = {});

  // Takes another engine source and settings (the old source stops unless it is the same) and applies them.
  void Attach(std::shared_ptr<engine::AudioSource> source, AsuncAudioSettings settings);
  // Writes the settings' volume, pitch and loop to the engine source.
  void ApplySettings();
  void SetSettings(const AsuncAudioSettings& settings) {
    _settings = settings;
    ApplySettings();
  }

  // The same handle again changes nothing; null leaves the source without clip.
  void SetAudioClip(AsyncAudioClip* clip);
  AsyncAudioClip* AudioClip() const noexcept { return _clip; }
  engine::AudioSource& Source() const noexcept { return *_source; }
  const AsuncAudioSettings& Settings() const noexcept { return _settings; }

  AsyncAudioSource& SetVolume(float volume);
  AsyncAudioSource& SetPitch(float pitch);
  AsyncAudioSource& SetLoop(bool loop);
  AsyncAudioSource& SetOutput(std::shared_ptr<engine::AudioMixerGroup> group);
  // Distance volume; none for a sound heard alike everywhere.
  AsyncAudioSource& Set3DSettings(std::optional<VolumetricAudioSettings> settings);
  // The settings' volume times the distance factor, when there are distance settings; its user calls it each frame.
  void Update3DSound();
  // Fades out first when asked to or when the settings say so; the object is removed at the end.
  void Stop(bool useFade);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnUpdate() override;

 private:
  enum class Phase { Idle, FadingIn, Playing, FadingOut };
  void Retain();
  void Start();
  engine::Routine DestroyByTimer(double length);
  void Finish();

  std::shared_ptr<engine::AudioSource> _source;
  AsuncAudioSettings _settings;
  std::optional<VolumetricAudioSettings> _3d;
  AsyncAudioClip* _clip = nullptr;
  bool _enabled = false;
  std::optional<LifetimeDefinition> _loadScope, _held;
  Phase _phase = Phase::Idle;
  float _fadeStep = 0;
};

}  // namespace orbisk::assets
