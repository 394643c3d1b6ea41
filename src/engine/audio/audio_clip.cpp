/*
 * Turns encoded sound bytes, or ready 16-bit samples, into clips, and uploads samples to OpenAL
 * buffers. libsndfile reads the bytes from memory through a table of callbacks. Decode reads a
 * sound through once: a short one keeps its samples, while a long one keeps the encoded bytes and
 * its counted length, to be read again through decoders from OpenDecoder. BufferOn refuses
 * streamed clips and caches a single buffer, for the core it was last made on.
 */
#include "engine/audio/audio_clip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>

#include "core/errors.h"
#include "core/whole_file.h"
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
  // Kept within 0 and the size, so that Read never computes a negative remainder or a pointer past
  // the bytes.
  file.position = std::clamp<sf_count_t>(base + offset, 0, size);
  return file.position;
}

sf_count_t Read(void* target, sf_count_t count, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(file.bytes.size());
  // Near the end this is less than asked, then 0, which the decoder takes as the end of the file.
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
  // Checked before the division below, which a channel count of 0 would break. Five samples in
  // stereo leave half a frame and throw.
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

namespace {

// The decoder over encoded bytes, which it shares with its clip.
class SoundFileDecoder final : public AudioDecoder {
 public:
  // Null when the bytes do not open as a sound.
  static std::unique_ptr<SoundFileDecoder> Open(std::shared_ptr<const std::vector<std::byte>> bytes, SF_INFO& info) {
    // libsndfile keeps the pointer to _file for later reads, so the decoder is put on the heap
    // before opening and must not move.
    auto decoder = std::unique_ptr<SoundFileDecoder>(new SoundFileDecoder(std::move(bytes)));
    decoder->_handle.reset(sf_open_virtual(&decoder->_io, SFM_READ, &info, &decoder->_file));
    if (!decoder->_handle) return nullptr;
    decoder->_channels = info.channels;
    decoder->_maxFrames = static_cast<sf_count_t>(AudioClip::MaxSeconds * info.samplerate);
    return decoder;
  }

  // Counts in frames, so the target needs frames times channels elements. Returns 0 at the end, at
  // the length limit and on a decoding error alike.
  int64_t Read(int16_t* target, int64_t frames) override {
    const sf_count_t wanted = std::clamp<sf_count_t>(_maxFrames - _read, 0, frames);
    const sf_count_t read = wanted > 0 ? sf_readf_short(_handle.get(), target, wanted) : 0;
    _read += std::max<sf_count_t>(read, 0);
    return std::max<sf_count_t>(read, 0);
  }

  void Rewind() override {
    sf_seek(_handle.get(), 0, SEEK_SET);
    // Without this the frames of earlier passes would count against the limit, and a repeated
    // sound would run out.
    _read = 0;
  }

  SNDFILE* Handle() const { return _handle.get(); }
  int Channels() const { return _channels; }
  sf_count_t MaxFrames() const { return _maxFrames; }

 private:
  explicit SoundFileDecoder(std::shared_ptr<const std::vector<std::byte>> bytes)
      : _bytes(std::move(bytes)), _file{std::span<const std::byte>(*_bytes)} {}

  // The order of the fields matters: _file views *_bytes, so _bytes is built first; _handle is
  // destroyed before both, since closing may still use _file.
  std::shared_ptr<const std::vector<std::byte>> _bytes;
  MemoryFile _file;
  SF_VIRTUAL_IO _io{&orbisk::engine::Length, &orbisk::engine::Seek, &orbisk::engine::Read, &orbisk::engine::Write,
                    &orbisk::engine::Tell};
  std::unique_ptr<SNDFILE, SndFileCloser> _handle;
  int _channels = 1;
  sf_count_t _maxFrames = 0;
  sf_count_t _read = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames,
                     std::shared_ptr<const std::vector<std::byte>> encoded)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<int16_t>{}) {
  if (!encoded) throw ArgumentNullError("encoded");
  _encoded = std::move(encoded);
  _streamFrames = std::max<int64_t>(frames, 0);
}

// Each decoder has its own position over the shared bytes, so several can go through one clip
// independently. Null for a clip without encoded bytes.
std::unique_ptr<AudioDecoder> AudioClip::OpenDecoder() const {
  if (!_encoded) return nullptr;
  SF_INFO info{};
  return SoundFileDecoder::Open(_encoded, info);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const std::byte> bytes) {
  // A copy, since the clip may outlive the caller's span.
  auto encoded = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
  SF_INFO info{};
  auto decoder = SoundFileDecoder::Open(encoded, info);
  if (!decoder) throw DataError("The sound \"" + name + "\" cannot be decoded: " + sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    throw DataError("The sound \"" + name + "\" has " + std::to_string(info.channels) + " channels; 1 or 2 play");
  if (info.samplerate < MinRate || info.samplerate > MaxRate)
    throw DataError("The sound \"" + name + "\" has an unusable rate of " + std::to_string(info.samplerate));

  // The header's frame count comes from outside: it bounds nothing, the reading does. A long sound is read through
  // once, for its length and its soundness, and kept encoded.
  const auto maxFrames = static_cast<sf_count_t>(MaxSeconds * info.samplerate);
  const bool streamed = info.frames >= static_cast<sf_count_t>(StreamFromSeconds * info.samplerate);
  std::vector<int16_t> samples;
  // Only a hint, capped at the limit so that a false header cannot demand more memory: 1000 stereo
  // frames reserve 2000 samples.
  if (!streamed)
    samples.reserve(static_cast<size_t>(std::clamp<sf_count_t>(info.frames, 0, maxFrames) * info.channels));
  std::vector<int16_t> chunk(static_cast<size_t>(4096 * info.channels));
  sf_count_t frames = 0;
  for (;;) {
    // Goes round SoundFileDecoder::Read, which would silently cut an overlong sound at the limit;
    // here it must raise.
    const sf_count_t read = sf_readf_short(decoder->Handle(), chunk.data(), 4096);
    if (read <= 0) break;
    if (frames + read > maxFrames) throw DataError("The sound \"" + name + "\" is longer than the limit");
    frames += read;
    if (!streamed) samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
  }
  // The loop ends on a count of 0 or less, both at the end and on a failure; only the error state
  // tells them apart.
  if (sf_error(decoder->Handle()) != SF_ERR_NO_ERROR)
    throw DataError("The sound \"" + name + "\" is damaged: " + sf_strerror(decoder->Handle()));
  if (streamed) {
    return std::make_shared<const AudioClip>(std::move(name), info.samplerate, info.channels, frames,
                                             std::move(encoded));
  }
  return std::make_shared<const AudioClip>(std::move(name), info.samplerate, info.channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  const auto raw = ReadWholeFile<std::vector<std::byte>>(path);
  if (!raw) throw IoError("Cannot read the sound file " + path.string());
  return Decode(path.stem().string(), *raw);
}

// Null when the core is silent, the clip is streamed or OpenAL fails. A successful call with
// another core replaces the cached buffer.
std::shared_ptr<detail::AudioBuffer> AudioClip::BufferOn(const std::shared_ptr<detail::AudioCore>& core) const {
  if (core->IsSilent() || IsStreamed()) return nullptr;
  if (_buffer && _buffer->core == core) return _buffer;
  core->MakeCurrent();
  // Clears an older error, which the next test would otherwise take for its own.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alBufferData(id, _channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _samples.data(),
               static_cast<ALsizei>(_samples.size() * sizeof(int16_t)), _sampleRate);
  auto buffer = std::make_shared<detail::AudioBuffer>(core, id);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  // Cached only after the upload succeeds, so a failure is tried again at the next call.
  _buffer = buffer;
  return buffer;
}

}  // namespace orbisk::engine
