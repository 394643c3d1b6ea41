// A sound, 16-bit PCM, mono or stereo, ready to be played by any number of sources: decoded whole, or, when it lasts
// StreamFromSeconds or more (the music), kept in its encoded form and decoded in chunks as it plays (AudioDecoder),
// a feeder thread of the audio system keeping a second of it ahead of the device.
//
// Decoding touches no device, so it may run on any thread; the device's copy of a whole clip is made by the first
// source that plays it. The samples, or the encoded bytes, stay with the clip, which therefore plays on any audio
// system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orbisk::engine {

namespace detail {
struct AudioCore;
struct AudioBuffer;
}  // namespace detail

// Reads a streamed clip's frames in order, from its encoded bytes; one per playing voice. Any one thread at a time.
class AudioDecoder {
 public:
  virtual ~AudioDecoder() = default;
  // Fills up to `frames` frames (interleaved when stereo) and returns how many it read; 0 at the end.
  virtual int64_t Read(int16_t* target, int64_t frames) = 0;
  // Back to the first frame.
  virtual void Rewind() = 0;
};

class AudioClip {
 public:
  // Decodes WAV, OGG and the other containers that the decoder knows, by their content. Fails with DataError on bytes
  // that are no sound, have more than two channels, an odd rate, or run longer than MaxSeconds.
  static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const std::byte> bytes);
  // Reads and decodes a file; IoError when it cannot be read. The clip is named after the file without extension.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
  // Wraps samples made in code (interleaved when stereo).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                      std::vector<int16_t> samples);

  static constexpr double MaxSeconds = 20 * 60;
  // Sounds at least this long are streamed rather than decoded whole.
  static constexpr double StreamFromSeconds = 10;

  const std::string& Name() const noexcept { return _name; }
  int SampleRate() const noexcept { return _sampleRate; }
  int Channels() const noexcept { return _channels; }
  int64_t Frames() const noexcept {
    return IsStreamed() ? _streamFrames : static_cast<int64_t>(_samples.size()) / _channels;
  }
  // Seconds at pitch 1.
  double Length() const noexcept { return static_cast<double>(Frames()) / _sampleRate; }
  // The decoded samples; empty for a streamed clip.
  std::span<const int16_t> Samples() const noexcept { return _samples; }
  bool IsStreamed() const noexcept { return _encoded != nullptr; }
  // A decoder of a streamed clip from its first frame; null for a clip decoded whole.
  std::unique_ptr<AudioDecoder> OpenDecoder() const;

  // The device's copy of the samples on `core`, made on first use; none for a streamed clip. Main thread only.
  std::shared_ptr<detail::AudioBuffer> BufferOn(const std::shared_ptr<detail::AudioCore>& core) const;

  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // A streamed clip over its encoded bytes, of `frames` frames.
  AudioClip(std::string name, int sampleRate, int channels, int64_t frames,
            std::shared_ptr<const std::vector<std::byte>> encoded);

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<int16_t> _samples;
  std::shared_ptr<const std::vector<std::byte>> _encoded;
  int64_t _streamFrames = 0;
  mutable std::shared_ptr<detail::AudioBuffer> _buffer;
};

}  // namespace orbisk::engine
