#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

// Encodes samples into the container `format` through the same library the clips decode with.
struct Sink {
  std::vector<std::byte> bytes;
  sf_count_t position = 0;
};

std::vector<std::byte> Encode(int format, int rate, int channels, const std::vector<int16_t>& samples) {
  SF_VIRTUAL_IO io{
      [](void* u) { return static_cast<sf_count_t>(static_cast<Sink*>(u)->bytes.size()); },
      [](sf_count_t offset, int whence, void* u) {
        auto& s = *static_cast<Sink*>(u);
        s.position = (whence == SEEK_CUR ? s.position : whence == SEEK_END ? sf_count_t(s.bytes.size()) : 0) + offset;
        return s.position;
      },
      [](void* target, sf_count_t count, void* u) {
        auto& s = *static_cast<Sink*>(u);
        const sf_count_t n =
            std::max<sf_count_t>(0, std::min<sf_count_t>(count, sf_count_t(s.bytes.size()) - s.position));
        std::memcpy(target, s.bytes.data() + s.position, n);
        s.position += n;
        return n;
      },
      [](const void* data, sf_count_t count, void* u) {
        auto& s = *static_cast<Sink*>(u);
        if (s.position + count > sf_count_t(s.bytes.size())) s.bytes.resize(s.position + count);
        std::memcpy(s.bytes.data() + s.position, data, count);
        s.position += count;
        return count;
      },
      [](void* u) { return static_cast<Sink*>(u)->position; }};
  Sink sink;
  SF_INFO info{.frames = 0, .samplerate = rate, .channels = channels, .format = format};
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  if (!file) return {};
  sf_writef_short(file, samples.data(), sf_count_t(samples.size()) / channels);
  sf_close(file);
  return sink.bytes;
}

std::vector<int16_t> Sine(int rate, int channels, double seconds, double hertz) {
  std::vector<int16_t> samples;
  const int frames = int(rate * seconds);
  for (int i = 0; i < frames; ++i) {
    const auto value = int16_t(std::lround(12000 * std::sin(2 * std::numbers::pi * hertz * i / rate)));
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return samples;
}

TEST(AudioClip, DecodesWavExactlyAndOggCloseToTheOriginal) {
  const auto original = Sine(22050, 2, 0.5, 440);
  auto wav = AudioClip::Decode("click", Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2, original));
  EXPECT_EQ(wav->Name(), "click");
  EXPECT_EQ(wav->SampleRate(), 22050);
  EXPECT_EQ(wav->Channels(), 2);
  EXPECT_EQ(wav->Frames(), 11025);
  EXPECT_DOUBLE_EQ(wav->Length(), 0.5);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), wav->Samples().begin(), wav->Samples().end()));

  auto ogg = AudioClip::Decode("music", Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050, 1, Sine(22050, 1, 0.5, 440)));
  EXPECT_EQ(ogg->Channels(), 1);
  EXPECT_NEAR(ogg->Length(), 0.5, 0.01);
  // Lossy, but the wave is still there: its peak is near the original's.
  const auto peak = *std::max_element(ogg->Samples().begin(), ogg->Samples().end());
  EXPECT_NEAR(peak, 12000, 1500);
}

TEST(AudioClip, LoadsAFileNamedAfterItsStem) {
  const auto path = std::filesystem::temp_directory_path() / "orbisk_audio_clip_gold.wav";
  const auto bytes = Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, Sine(8000, 1, 0.25, 300));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  auto clip = AudioClip::Load(path);
  std::filesystem::remove(path);
  EXPECT_EQ(clip->Name(), "orbisk_audio_clip_gold");
  EXPECT_EQ(clip->Frames(), 2000);
  EXPECT_THROW(AudioClip::Load(path), IoError);
}

TEST(AudioClip, RefusesWhatDoesNotPlay) {
  const std::string text = "RIFF and more, but no sound at all";
  const std::vector<std::vector<std::byte>> cases = {
      {},
      std::vector<std::byte>(reinterpret_cast<const std::byte*>(text.data()),
                             reinterpret_cast<const std::byte*>(text.data() + text.size())),
      Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 3, Sine(8000, 3, 0.1, 300)),  // three channels
      Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4000, 1, Sine(4000, 1, 0.1, 300)),  // rate too low
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_THROW(AudioClip::Decode("bad", cases[i]), DataError) << "case " << i;
  }
  auto wav = Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, Sine(8000, 1, 0.1, 300));
  wav.resize(60);  // a header and a few samples: what there is plays
  EXPECT_EQ(AudioClip::Decode("cut", wav)->Frames(), 8);
}

}  // namespace
}  // namespace orbisk::engine
