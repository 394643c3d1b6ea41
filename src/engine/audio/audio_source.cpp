/*
 * Plays a clip in one of three ways: as a whole buffer on an OpenAL source, through a queue that
 * AudioStream refills, or on a silent clock when there is no voice. SetClip settles the way by
 * what it sets up, and Play, Stop, IsPlaying and Time branch on it. Volume, routing and fades end
 * in ApplyGain, which sends one combined gain to the device. Advance has to be called regularly,
 * as it moves the fades and the silent clock.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_core.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_stream.h"

namespace orbisk::engine {

AudioSource::AudioSource(std::shared_ptr<detail::AudioCore> core) : _core(std::move(core)) {
  _core->sources.push_back(this);
  if (_core->IsSilent()) return;
  _core->MakeCurrent();
  // Clears an older error, so that the check below reports on alGenSources alone.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  // Out of voices: this one keeps time without sound, like a silent system.
  if (alGetError() != AL_NO_ERROR) return;
  _id = id;
  // Nothing is placed in space: voices sit on the listener and stereo clips go straight to the speakers.
  alSourcei(_id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(_id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcei(_id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  // OpenAL caps a source's gain at 1 by default, which would cut levels above 0 dB; 20 dB raises
  // the cap to a factor of 10.
  alSourcef(_id, AL_MAX_GAIN, DecibelsToGain(AudioMixerGroup::MaxVolumeDb));
  ApplyGain();
}

AudioSource::~AudioSource() {
  std::erase(_core->sources, this);
  std::erase(_core->pausedVoices, this);
  // The stream's buffers sit in this voice's queue, so they go before the voice is deleted.
  DropStream();
  if (!_id) return;
  _core->MakeCurrent();
  alSourceStop(_id);
  alSourcei(_id, AL_BUFFER, 0);
  ALuint id = _id;
  alDeleteSources(1, &id);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  if (_id) {
    _core->MakeCurrent();
    // Unbinds the old buffer before `_buffer` lets go of it: OpenAL refuses to delete a buffer
    // that a source still holds.
    alSourcei(_id, AL_BUFFER, 0);
  }
  DropStream();
  _clip = std::move(clip);
  _buffer = _clip ? _clip->BufferOn(_core) : nullptr;
  if (_id && _buffer) {
    alSourcei(_id, AL_BUFFER, static_cast<ALint>(_buffer->id));
    alSourcei(_id, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
  }
  if (_id && _clip && _clip->IsStreamed()) {
    // A loop asked for before the clip came must not loop the queue: its few chunks would play over and over, never
    // handed back to be refilled.
    alSourcei(_id, AL_LOOPING, AL_FALSE);
    _stream = std::make_shared<detail::AudioStream>(*_core, _id, _clip);
    _stream->SetLoop(_loop);
    _core->Feeder().Add(_stream);
  }
}

void AudioSource::DropStream() {
  if (!_stream) return;
  if (_core->feeder) _core->feeder->Remove(_stream.get());
  // The feeder may have copied its list already and still call Feed. Detach takes the stream's
  // lock, so it waits for a running Feed and makes later ones return at once.
  _stream->Detach();
  _stream.reset();
}

void AudioSource::SetVolume(float volume) {
  _fade.reset();
  SetVolumeKeepingFade(volume);
}

void AudioSource::SetVolumeKeepingFade(float volume) {
  // std::clamp lets NaN through, so it is caught first and becomes silence.
  _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MinPitch, MaxPitch);
  if (!_id) return;
  _core->MakeCurrent();
  alSourcef(_id, AL_PITCH, _pitch);
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  // A stream loops by going back to the clip's start as it decodes; its queue of chunks never loops.
  if (_stream) return _stream->SetLoop(loop);
  if (!_id) return;
  _core->MakeCurrent();
  alSourcei(_id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixerGroup> group) {
  _output = std::move(group);
  ApplyGain();
}

void AudioSource::Play() {
  if (!_clip) return;
  _silentTime = 0.0;
  if (_stream) {
    _stream->Start(_core->paused);
  } else if (_id && _buffer) {
    _core->MakeCurrent();
    alSourceRewind(_id);
    // While the system is paused the voice waits, rewound, for the resume.
    if (!_core->paused) alSourcePlay(_id);
  } else {
    _silentPlaying = true;
  }
  // Silent voices are listed too. A second Play during the pause finds its entry and adds no
  // other.
  if (_core->paused && !Paused()) _core->pausedVoices.push_back(this);
}

bool AudioSource::Paused() const {
  return std::find(_core->pausedVoices.begin(), _core->pausedVoices.end(), this) != _core->pausedVoices.end();
}

void AudioSource::PauseVoice() {
  if (_stream) return _stream->Pause();
  if (!(_id && _buffer)) return;
  _core->MakeCurrent();
  alSourcePause(_id);
}

void AudioSource::ResumeVoice() {
  if (_stream) return _stream->Resume();
  if (!(_id && _buffer)) return;
  _core->MakeCurrent();
  alSourcePlay(_id);
}

void AudioSource::Stop() {
  std::erase(_core->pausedVoices, this);
  _fade.reset();
  _silentPlaying = false;
  _silentTime = 0.0;
  if (_stream) return _stream->Stop();
  if (!_id) return;
  _core->MakeCurrent();
  alSourceStop(_id);
  alSourceRewind(_id);
}

bool AudioSource::IsPlaying() const {
  if (!Voiced()) return _silentPlaying;
  // A voice held by the pause is not AL_PLAYING on the device, so the list answers for it.
  if (_core->paused && Paused()) return true;
  if (_stream) return _stream->IsPlaying();
  _core->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(_id, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double AudioSource::Time() const {
  if (!Voiced()) return _silentTime;
  if (_stream) return _stream->Time();
  _core->MakeCurrent();
  ALfloat seconds = 0.0f;
  alGetSourcef(_id, AL_SEC_OFFSET, &seconds);
  return seconds;
}

std::optional<double> AudioSource::PlaybackLength() const {
  if (!_clip || _loop) return std::nullopt;
  return _clip->Length() / _pitch;
}

void AudioSource::FadeTo(float volume, double seconds, bool stopAtEnd) {
  const float target = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  _fade = Fade{_volume, target, std::max(seconds, 0.0), 0.0, stopAtEnd};
  if (stopAtEnd) {
    auto self = weak_from_this().lock();
    if (self && std::find(_core->held.begin(), _core->held.end(), self) == _core->held.end())
      _core->held.push_back(std::move(self));
  }
  // Applies a fade of zero seconds at once instead of at the next update.
  Advance(0.0);
}

float AudioSource::EffectiveGain() const {
  const auto& group = _output ? _output : _core->master;
  return _volume * (group ? group->Gain() : 1.0f);
}

void AudioSource::ApplyGain() {
  if (!_id) return;
  _core->MakeCurrent();
  alSourcef(_id, AL_GAIN, EffectiveGain());
}

void AudioSource::Advance(double seconds) {
  if (_fade) {
    _fade->elapsed += seconds;
    const double t = _fade->seconds > 0.0 ? std::min(1.0, _fade->elapsed / _fade->seconds) : 1.0;
    // From 0.8 to 0.2 over 2 seconds, 0.5 seconds in: t is 0.25 and the volume 0.65. SetVolume
    // would clear `_fade` while it is still in use here.
    SetVolumeKeepingFade(static_cast<float>(_fade->from + (_fade->to - _fade->from) * t));
    if (t >= 1.0) {
      if (_fade->stopAtEnd) Stop();
      _fade.reset();
    }
  }
  if (_silentPlaying && _clip) {
    _silentTime += seconds * _pitch;
    const double length = _clip->Length();
    if (_silentTime >= length) {
      // A looping 3 second clip at 3.2 goes on from 0.2. A clip of no length stops instead, as
      // fmod by zero gives NaN.
      if (_loop && length > 0.0) {
        _silentTime = std::fmod(_silentTime, length);
      } else {
        _silentPlaying = false;
        _silentTime = 0.0;
      }
    }
  }
}

}  // namespace orbisk::engine
