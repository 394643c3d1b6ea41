// The state that an audio system shares with its clips' device buffers and its sources. The device stays open
// until the last of them lets go. Internal to the audio folder; no device types leak out of it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orbisk::engine {

class AudioMixerGroup;
class AudioSource;

namespace detail {

class AudioFeeder;

struct AudioCore {
  AudioCore() = default;
  AudioCore(const AudioCore&) = delete;
  AudioCore& operator=(const AudioCore&) = delete;
  ~AudioCore();

  bool IsSilent() const noexcept { return context == nullptr; }
  // Makes this device's context the current one; several systems may be alive at once (tests).
  void MakeCurrent() const;
  void RefreshGains() const;

  void* device = nullptr;   // the output or loopback device
  void* context = nullptr;  // null: silent
  bool loopback = false;
  int sampleRate = 48000;
  std::shared_ptr<AudioMixerGroup> master;
  // Every live source registers itself here for the lifetime of its object.
  std::vector<AudioSource*> sources;
  // Sources kept alive by the system: one-shots and fade-outs, until they end.
  std::vector<std::shared_ptr<AudioSource>> held;
  // While paused, the voices that were playing (or were told to play) and resume together.
  bool paused = false;
  std::vector<AudioSource*> pausedVoices;
  // Made with the first streamed voice; stopped before the device closes.
  std::unique_ptr<AudioFeeder> feeder;
  AudioFeeder& Feeder();
};

// A clip's samples on one device.
struct AudioBuffer {
  AudioBuffer(std::shared_ptr<AudioCore> core, uint32_t id) : core(std::move(core)), id(id) {}
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;
  ~AudioBuffer();

  std::shared_ptr<AudioCore> core;
  uint32_t id;
};

}  // namespace detail
}  // namespace orbisk::engine
