#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "engine/audio/audio_core.h"

namespace orbisk::engine {
namespace {

constexpr int MinRate = 8000;
constexpr int MaxRate = 192000;

// The decoder reads from memory through these.
struct MemoryFile {
  std::span<const std::byte> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.bytes.size());
  sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? size : 0;
  file.position = std::clamp<sf_count_t>(base + offset, 0, size);
  return file.position;
}

sf_count_t Read(void* target, sf_count_t count, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(size - file.position, 0, count);
  if (n > 0) std::memcpy(target, file.bytes.data() + file.position, static_cast<size_t>(n));
  file.position += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
  if (channels != 1 && channels != 2) throw ArgumentOutOfRangeError("channels", std::to_string(channels));
  if (sampleRate < MinRate || sampleRate > MaxRate)
    throw ArgumentOutOfRangeError("sampleRate", std::to_string(sampleRate));
  if (_samples.size() % static_cast<size_t>(channels) != 0)
    throw ArgumentError("the samples do not fill whole frames", "samples");
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const std::byte> bytes) {
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{&orbisk::engine::Length, &Seek, &Read, &Write, &Tell};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> handle(sf_open_virtual(&io, SFM_READ, &info, &file));
  if (!handle) throw DataError("The sound \"" + name + "\" cannot be decoded: " + sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    throw DataError("The sound \"" + name + "\" has " + std::to_string(info.channels) + " channels; 1 or 2 play");
  if (info.samplerate < MinRate || info.samplerate > MaxRate)
    throw DataError("The sound \"" + name + "\" has an unusable rate of " + std::to_string(info.samplerate));

  // The header's frame count comes from outside: it bounds nothing, the reading does.
  const auto maxFrames = static_cast<sf_count_t>(MaxSeconds * info.samplerate);
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(std::clamp<sf_count_t>(info.frames, 0, maxFrames) * info.channels));
  std::vector<int16_t> chunk(static_cast<size_t>(4096 * info.channels));
  for (;;) {
    const sf_count_t read = sf_readf_short(handle.get(), chunk.data(), 4096);
    if (read <= 0) break;
    if (static_cast<sf_count_t>(samples.size()) / info.channels + read > maxFrames)
      throw DataError("The sound \"" + name + "\" is longer than the limit");
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
  }
  if (sf_error(handle.get()) != SF_ERR_NO_ERROR)
    throw DataError("The sound \"" + name + "\" is damaged: " + sf_strerror(handle.get()));
  return std::make_shared<const AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError("Cannot open the sound file " + path.string());
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError("Cannot read the sound file " + path.string());
  return Decode(path.stem().string(), std::as_bytes(std::span(raw)));
}

std::shared_ptr<detail::AudioBuffer> AudioClip::BufferOn(const std::shared_ptr<detail::AudioCore>& core) const {
  if (core->IsSilent()) return nullptr;
  if (_buffer && _buffer->core == core) return _buffer;
  core->MakeCurrent();
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alBufferData(id, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
               static_cast<ALsizei>(_samples.size() * sizeof(int16_t)), _sampleRate);
  auto buffer = std::make_shared<detail::AudioBuffer>(core, id);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  _buffer = buffer;
  return buffer;
}

}  // namespace orbisk::engine
