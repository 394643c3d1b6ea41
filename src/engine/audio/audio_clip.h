// A decoded sound: 16-bit PCM, mono or stereo, ready to be played by any number of sources.
//
// Decoding touches no device, so it may run on any thread; the device's copy is made by the first source that plays
// the clip. The samples stay with the clip, which therefore plays on any audio system.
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

  const std::string& Name() const noexcept { return _name; }
  int SampleRate() const noexcept { return _sampleRate; }
  int Channels() const noexcept { return _channels; }
  int64_t Frames() const noexcept { return static_cast<int64_t>(_samples.size()) / _channels; }
  // Seconds at pitch 1.
  double Length() const noexcept { return static_cast<double>(Frames()) / _sampleRate; }
  std::span<const int16_t> Samples() const noexcept { return _samples; }

  // The device's copy of the samples on `core`, made on first use. Main thread only.
  std::shared_ptr<detail::AudioBuffer> BufferOn(const std::shared_ptr<detail::AudioCore>& core) const;

  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<int16_t> _samples;
  mutable std::shared_ptr<detail::AudioBuffer> _buffer;
};

}  // namespace orbisk::engine
