/*
 * Plays one clip on an engine source and destroys its own scene object when a one-shot ends.
 * Enabling retains the clip; if it is not ready, the start waits for the loader's signal. Start
 * leads to a fade-in or straight to playing with a timer, Stop to a fade-out or straight to
 * Finish. OnUpdate steps the fades, and _phase tells the signals, the timer and the updates what
 * is going on.
 */
#include "assets/audio/async_audio_source.h"

#include <algorithm>

#include "engine/scene/stage.h"

#include "assets/end_scope.h"
#include "core/errors.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets {

AsyncAudioSource::AsyncAudioSource(engine::AudioSystem& system, AsuncAudioSettings settings)
    : _source(system.CreateSource()), _settings(settings) {}

AsyncAudioSource::AsyncAudioSource(std::shared_ptr<engine::AudioSource> source, AsuncAudioSettings settings)
    : _source(std::move(source)), _settings(settings) {
  // Checks the member, since the parameter has been moved from by now.
  if (!_source) throw ArgumentNullError("source");
}

void AsyncAudioSource::Attach(std::shared_ptr<engine::AudioSource> source, AsuncAudioSettings settings) {
  if (!source) throw ArgumentNullError("source");
  // The old source is stopped before it is let go, else it could play on with nobody here to stop
  // it. Attaching the same source again does not interrupt it.
  if (source != _source) _source->Stop();
  _source = std::move(source);
  _settings = settings;
  ApplySettings();
}

void AsyncAudioSource::ApplySettings() {
  _source->SetVolume(_settings.Volume);
  _source->SetPitch(_settings.Pitch);
  _source->SetLoop(_settings.Loop);
}

void AsyncAudioSource::SetAudioClip(AsyncAudioClip* clip) {
  if (clip == _clip) return;
  if (_clip) {
    EndScope(_loadScope);
    _clip->Release(this);
  }
  // Ending the old scope runs the action added below, which clears _clip. So the old clip is
  // released before this and the new one assigned after it.
  EndScope(_held);
  _clip = clip;
  if (!_clip) return;
  // The clip's manager may end before this component; it is let go of then.
  _held.emplace(Lifetimes::CreateIntersection({Existence(), _clip->Owner()}));
  _held->Lifetime().AddAction([this] {
    EndScope(_loadScope);
    _clip = nullptr;
  });
  // While disabled the clip is only remembered; OnEnabled retains it later.
  if (_enabled) Retain();
}

AsyncAudioSource& AsyncAudioSource::SetVolume(float volume) {
  _settings.Volume = volume;
  _source->SetVolume(volume);
  return *this;
}

AsyncAudioSource& AsyncAudioSource::SetPitch(float pitch) {
  _settings.Pitch = pitch;
  _source->SetPitch(pitch);
  return *this;
}

AsyncAudioSource& AsyncAudioSource::SetLoop(bool loop) {
  _settings.Loop = loop;
  _source->SetLoop(loop);
  return *this;
}

AsyncAudioSource& AsyncAudioSource::SetOutput(std::shared_ptr<engine::AudioMixerGroup> group) {
  _source->SetOutput(std::move(group));
  return *this;
}

AsyncAudioSource& AsyncAudioSource::Set3DSettings(std::optional<VolumetricAudioSettings> settings) {
  _3d = std::move(settings);
  return *this;
}

void AsyncAudioSource::Update3DSound() {
  // Scales from the stored setting rather than the source's present volume, so repeated calls do
  // not compound: 0.8 with a value of 0.5 gives 0.4 each time.
  if (_3d) _source->SetVolume(_settings.Volume * _3d->Value());
}

void AsyncAudioSource::OnEnabled() {
  _enabled = true;
  Retain();
}

void AsyncAudioSource::OnDisabled() {
  _enabled = false;
  // Drops the subscriptions of a clip still awaited, so that its arrival does not start a disabled
  // source.
  EndScope(_loadScope);
  if (_clip) _clip->Release(this);
}

void AsyncAudioSource::OnDestroyed() {
  _source->Stop();
  // Releasing again after OnDisabled does no harm: the clip ignores a holder it does not have.
  SetAudioClip(nullptr);
}

void AsyncAudioSource::Retain() {
  if (!_enabled || !_clip) return;
  _clip->Retain(this);
  if (_clip->IsReady()) return Start();
  EndScope(_loadScope);
  _loadScope.emplace(Lifetimes::Define(Existence()));
  _clip->SubscribeOnLoaded(_loadScope->Lifetime(), [this] {
    // The loader may load again later, or load without this clip; only an idle source with its
    // clip ready may start.
    if (_enabled && _clip && _clip->IsReady() && _phase == Phase::Idle) Start();
  });
  _clip->SubscribeOnFailed(_loadScope->Lifetime(), [this] {
    if (!_settings.Loop) Finish();
  });
  // The failure may have come before the subscription above, and then no signal would follow. A
  // looping source stays and goes on waiting.
  if (_clip->IsFailed() && !_settings.Loop) Finish();
}

void AsyncAudioSource::Start() {
  const auto clip = _clip->Clip();
  _source->SetClip(clip);
  _source->SetLoop(_settings.Loop);
  _source->SetPitch(_settings.Pitch);
  if (_settings.UseFadeIn) {
    // Silenced before Play, so that no moment is heard at the old volume. Updates may be asleep
    // from earlier playing and have to be woken for the fade.
    _source->SetVolume(0);
    _phase = Phase::FadingIn;
    WakeCalls();
    _source->Play();
    return;
  }
  _source->SetVolume(_settings.Volume);
  _phase = Phase::Playing;
  _source->Play();
  // The clip's length at the source's pitch, so that a clip played lower is heard to its end.
  StartRoutine(DestroyByTimer(clip->Length()), Existence());
}

engine::Routine AsyncAudioSource::DestroyByTimer(double length) {
  // A clip of 3 seconds at pitch 0.5 takes 6 seconds.
  co_await engine::WaitRealSeconds{length / _source->Pitch()};
  // A pitch lowered since makes the clip last longer: the rest is waited for.
  while (_source->IsPlaying() && !_settings.Loop) {
    // If a 10 second clip drops from pitch 1 to 0.5 halfway, it stands at 7.5 after the first
    // wait, and 2.5 / 0.5 = 5 seconds remain. A position past the end gives a wait of zero.
    co_await engine::WaitRealSeconds{std::max(0.0, length - _source->Time()) / _source->Pitch()};
  }
  // A fade-out ends by itself in OnUpdate, and an idle source has already finished, so neither may
  // be finished from here.
  if (!_settings.Loop && _phase == Phase::Playing) Finish();
}

void AsyncAudioSource::Stop(bool useFade) {
  // An idle source has nothing to fade and finishes at once. The step comes from the present
  // volume, so a fade-in cut short fades from where it had got to.
  if ((useFade || _settings.UseFadeOut) && _phase != Phase::Idle) {
    _phase = Phase::FadingOut;
    _fadeStep = _source->Volume() / FadeSteps;
    WakeCalls();
    return;
  }
  Finish();
}

void AsyncAudioSource::OnUpdate() {
  // A fade steps once a frame: its frames must come, whether or not anything on screen changes.
  if (_phase == Phase::FadingIn || _phase == Phase::FadingOut) Stage().WakeIn(0);
  switch (_phase) {
    case Phase::FadingIn:
      // The last 0.1 is taken in one jump: with a volume of 0.5 the steps end at 0.4 or above. A
      // volume of 0.1 or less is set on the first update.
      if (_source->Volume() < _settings.Volume - 0.1f) {
        _source->SetVolume(_source->Volume() + _settings.Volume / FadeSteps);
      } else {
        _source->SetVolume(_settings.Volume);
        _phase = Phase::Playing;
      }
      break;
    case Phase::FadingOut:
      if (_source->Volume() > 0.1f) {
        _source->SetVolume(_source->Volume() - _fadeStep);
      } else {
        Finish();
      }
      break;
    case Phase::Playing:
      // Nothing to step while it plays: a fade, in or out, wakes it.
      SleepCalls(Calls::Update);
      break;
    case Phase::Idle:
      // A one-shot that was given nothing to play by its first frame has nothing to wait for.
      if (!_clip && !_settings.Loop) Finish();
      break;
  }
}

// Takes the clip, loop and volume off the source, which others may hold too, and sets the phase to
// idle before the object is destroyed. Destroy comes last, so no member is touched after it.
void AsyncAudioSource::Finish() {
  _source->SetVolume(0);
  _source->Stop();
  _source->SetLoop(false);
  _source->SetClip(nullptr);
  _phase = Phase::Idle;
  Object().Destroy();
}

}  // namespace orbisk::assets
