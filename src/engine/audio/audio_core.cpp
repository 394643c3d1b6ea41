#include "engine/audio/audio_core.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"

namespace orbisk::engine::detail {
namespace {
const AudioCore* current = nullptr;
}

AudioCore::~AudioCore() {
  feeder.reset();
  if (!context) return;
  if (current == this || alcGetCurrentContext() == context) {
    alcMakeContextCurrent(nullptr);
    current = nullptr;
  }
  alcDestroyContext(static_cast<ALCcontext*>(context));
  alcCloseDevice(static_cast<ALCdevice*>(device));
}

void AudioCore::MakeCurrent() const {
  if (!context || current == this) return;
  alcMakeContextCurrent(static_cast<ALCcontext*>(context));
  current = this;
}

AudioFeeder& AudioCore::Feeder() {
  // A loopback device plays only as it is rendered, and is fed then; a device's mixer plays on, and a thread feeds it.
  if (!feeder) feeder = std::make_unique<AudioFeeder>(loopback ? nullptr : context);
  return *feeder;
}

void AudioCore::RefreshGains() const {
  for (AudioSource* source : sources) source->ApplyGain();
}

AudioBuffer::~AudioBuffer() {
  if (!id) return;
  core->MakeCurrent();
  ALuint name = id;
  alDeleteBuffers(1, &name);
}

}  // namespace orbisk::engine::detail
