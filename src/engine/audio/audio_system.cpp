#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>

#include "core/errors.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_core.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"

namespace orbisk::engine {
namespace {

std::shared_ptr<detail::AudioCore> NewCore() {
  auto core = std::make_shared<detail::AudioCore>();
  std::weak_ptr<detail::AudioCore> weak = core;
  core->master = AudioMixerGroup::CreateRoot("Master", [weak] {
    if (auto alive = weak.lock()) alive->RefreshGains();
  });
  return core;
}

// Gives the core a context on `device`, or closes the device and leaves the core silent.
void Attach(detail::AudioCore& core, ALCdevice* device, const ALCint* attributes) {
  if (!device) return;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return;
  }
  core.device = device;
  core.context = context;
  core.MakeCurrent();
  // Distance plays no part here; a caller that wants distance volume sets the volume itself.
  alDistanceModel(AL_NONE);
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) core.sampleRate = rate;
}

}  // namespace

AudioSystem::AudioSystem(std::shared_ptr<detail::AudioCore> core) : _core(std::move(core)) {}

AudioSystem::~AudioSystem() {
  // Held voices point back at the core; let them go first so that the device can close.
  auto held = std::move(_core->held);
  held.clear();
}

std::unique_ptr<AudioSystem> AudioSystem::Open() {
  auto core = NewCore();
  Attach(*core, alcOpenDevice(nullptr), nullptr);
  return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(core)));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenSilent() {
  return std::unique_ptr<AudioSystem>(new AudioSystem(NewCore()));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    throw NotSupportedError("The audio library renders into memory only with ALC_SOFT_loopback");
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) throw NotSupportedError("No loopback audio device");
  if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    throw NotSupportedError("The loopback device cannot render " + std::to_string(sampleRate) + " Hz stereo floats");
  }
  // Plain output, so that what is measured is what the voices were told: no head model, no limiter.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  auto core = NewCore();
  Attach(*core, device, attributes);
  if (core->IsSilent()) throw NotSupportedError("The loopback audio device has no context");
  core->loopback = true;
  core->sampleRate = sampleRate;
  return std::unique_ptr<AudioSystem>(new AudioSystem(std::move(core)));
}

bool AudioSystem::IsSilent() const { return _core->IsSilent(); }
int AudioSystem::SampleRate() const { return _core->sampleRate; }
const std::shared_ptr<AudioMixerGroup>& AudioSystem::Master() const { return _core->master; }
std::shared_ptr<AudioMixerGroup> AudioSystem::FindGroup(std::string_view name) const {
  return _core->master->Find(name);
}

std::shared_ptr<AudioSource> AudioSystem::CreateSource() { return std::make_shared<AudioSource>(_core); }

void AudioSystem::PlayOneShot(std::shared_ptr<const AudioClip> clip, const OneShotSettings& settings) {
  if (!clip) return;
  auto source = CreateSource();
  source->SetClip(std::move(clip));
  source->SetVolume(settings.Volume);
  source->SetPitch(settings.Pitch);
  source->SetOutput(settings.Output);
  source->Play();
  _core->held.push_back(std::move(source));
}

void AudioSystem::Update(double deltaSeconds) {
  if (_core->paused) return;
  const double step = std::max(deltaSeconds, 0.0);
  // A copy: stepping a source may stop it, and nothing here may run on a list that changes under it.
  const std::vector<AudioSource*> sources = _core->sources;
  for (AudioSource* source : sources) source->Advance(step);
  std::erase_if(_core->held,
                [](const std::shared_ptr<AudioSource>& source) { return !source->IsPlaying() && !source->IsFading(); });
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == _core->paused) return;
  const std::vector<AudioSource*> sources = _core->sources;
  if (paused) {
    for (AudioSource* source : sources) {
      if (source->IsPlaying()) _core->pausedVoices.push_back(source);
    }
    _core->paused = true;
    for (AudioSource* source : _core->pausedVoices) source->PauseVoice();
    return;
  }
  _core->paused = false;
  const std::vector<AudioSource*> voices = std::move(_core->pausedVoices);
  _core->pausedVoices.clear();
  for (AudioSource* source : voices) source->ResumeVoice();
}

bool AudioSystem::IsPaused() const { return _core->paused; }

size_t AudioSystem::VoiceCount() const { return _core->sources.size(); }
size_t AudioSystem::HeldVoiceCount() const { return _core->held.size(); }

bool AudioSystem::HasFades() const {
  return std::any_of(_core->sources.begin(), _core->sources.end(),
                     [](const AudioSource* source) { return source->IsFading(); });
}

std::vector<float> AudioSystem::Render(int frames) {
  if (!_core->loopback) throw InvalidOperationError("Only a loopback audio system renders into memory");
  if (frames < 0) throw ArgumentOutOfRangeError("frames", std::to_string(frames));
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  _core->MakeCurrent();
  // Streams are fed as the device plays: here, between stretches shorter than a chunk.
  const int stretch = std::max(1, static_cast<int>(detail::AudioStream::kChunkSeconds * _core->sampleRate / 2));
  for (int done = 0; done < frames;) {
    if (_core->feeder) _core->feeder->FeedNow();
    const int now = std::min(stretch, frames - done);
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(_core->device), samples.data() + static_cast<size_t>(done) * 2, now);
    done += now;
  }
  return samples;
}

}  // namespace orbisk::engine
