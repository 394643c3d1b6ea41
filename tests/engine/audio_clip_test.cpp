#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <vector>

#include "core/errors.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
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

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// Music is streamed: kept encoded and decoded a chunk at a time as the device plays, so that it plays on, looping,
// with nobody stepping the audio system (a loop asleep), and stops at its end when it does not loop.
TEST(AudioClip, ALongSoundIsStreamedAndPlaysThroughWithoutTheLoop) {
  constexpr int kRate = 48000;
  const auto wav = Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, Sine(kRate, 2, 12, 440));
  const auto clip = AudioClip::Decode("theme", wav);
  ASSERT_TRUE(clip->IsStreamed());
  EXPECT_TRUE(clip->Samples().empty()) << "nothing is decoded ahead";
  EXPECT_EQ(clip->Frames(), 12 * kRate);
  EXPECT_FALSE(AudioClip::Decode("click", Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, Sine(kRate, 1, 1, 440)))
                   ->IsStreamed());

  auto audio = AudioSystem::OpenLoopback(kRate);
  auto source = audio->CreateSource();
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  double quietest = 1;
  for (int block = 0; block < 300; ++block) {  // 30 s, past two ends of the clip
    const auto samples = audio->Render(kRate / 10);
    quietest = std::min(quietest, Rms(samples));
  }
  EXPECT_GT(quietest, 0.2) << "no stretch of the 30 s went silent";
  EXPECT_NEAR(source->Time(), 6.0, 0.3) << "30 s into a looping 12 s clip";
  EXPECT_TRUE(source->IsPlaying());

  audio->SetPaused(true);
  EXPECT_LT(Rms(audio->Render(kRate / 10)), 1e-3);
  audio->SetPaused(false);
  EXPECT_GT(Rms(audio->Render(kRate / 10)), 0.2) << "it goes on after the pause";

  source->SetLoop(false);
  source->Play();
  for (int block = 0; block < 125; ++block) audio->Render(kRate / 10);
  EXPECT_LT(Rms(audio->Render(kRate / 10)), 1e-3) << "played out at its end";
  EXPECT_FALSE(source->IsPlaying());
}

// The zero crossings of the left channel, as a frequency.
double Hertz(const std::vector<float>& stereo, int rate) {
  int crossings = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
  return crossings / 2.0 / (double(stereo.size() / 2) / rate);
}

// A minimised window pauses the audio system while the music streams: the music stands where it was through a long
// pause, during which the device is rendered and the stream fed, and goes on from there, also after a pause that
// began when the voice's whole queue had been played out and before it was refilled. The music's source is told to
// loop before its clip has loaded, as well as after.
TEST(AudioClip, AStreamedTrackPausedAndResumedGoesOnWhereItStood) {
  constexpr int kRate = 48000;
  auto samples = Sine(kRate, 2, 6, 440);
  const auto high = Sine(kRate, 2, 6, 880);
  samples.insert(samples.end(), high.begin(), high.end());
  const auto clip = AudioClip::Decode("theme", Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 2, samples));
  ASSERT_TRUE(clip->IsStreamed());
  struct Case {
    double pauseAt;
    bool loopFirst;
  };
  for (const auto [pauseAt, loopFirst] : {Case{5.5, true}, Case{1.0, false}, Case{1.0, true}}) {
    auto audio = AudioSystem::OpenLoopback(kRate);
    auto source = audio->CreateSource();
    if (loopFirst) source->SetLoop(true);
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    // Frames of the game, each followed by what the device plays meanwhile.
    auto frames = [&](double seconds) {
      std::vector<float> heard;
      for (int frame = 0; frame < int(seconds * 30 + 0.5); ++frame) {
        audio->Update(1.0 / 30);
        const auto block = audio->Render(kRate / 30);
        heard.insert(heard.end(), block.begin(), block.end());
      }
      return heard;
    };
    frames(pauseAt);
    const double at = source->Time();
    EXPECT_NEAR(at, pauseAt, 0.05);
    audio->SetPaused(true);
    frames(0.1);
    EXPECT_LT(Rms(frames(3)), 1e-4) << pauseAt << ": silent while paused";
    EXPECT_NEAR(source->Time(), at, 0.05) << pauseAt << ": it stands";
    audio->SetPaused(false);
    const auto heard = frames(0.3);
    EXPECT_NEAR(source->Time(), at + 0.3, 0.05) << pauseAt << ": it goes on from where it stood";
    EXPECT_GT(Rms(heard), 0.2) << pauseAt;
    EXPECT_NEAR(Hertz(heard, kRate), 440, 20) << pauseAt << ": the same part of the track";
    frames(0.3);
    EXPECT_NEAR(Hertz(frames(0.5), kRate), pauseAt > 5 ? 880 : 440, 20) << pauseAt << ": and on into what follows";
  }
}

}  // namespace
}  // namespace orbisk::engine
