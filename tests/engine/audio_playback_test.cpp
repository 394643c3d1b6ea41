/*
 * Plays computed sine tones through the audio system and measures the rendered samples, so that
 * volume, pitch, fades and pauses are judged by the sound as well as by what the objects report.
 * The fixture's Frame moves the system's clock and the sound on by the same 10 ms, and RMS, a
 * single frequency bin or zero crossings turn a block into a number. The last two tests use a
 * silent system and the default device, and check reported state alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_cross_fade.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

constexpr int Rate = 48000;
// 10 ms: the frame length of these tests; 100 Hz bins, so the test tones fall on whole bins.
constexpr int Block = 480;

// Every channel gets the same sample, so Left is enough for measuring. The default amplitude of
// 0.25 gives an RMS of about 0.177, well above the 0.1 the tests take as audible. A whole number
// of cycles lets a looped tone join smoothly.
std::shared_ptr<const AudioClip> Tone(double hertz, double seconds, int channels = 2, double amplitude = 0.25) {
  std::vector<int16_t> samples;
  for (int i = 0; i < int(Rate * seconds); ++i) {
    const auto v = int16_t(std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * hertz * i / Rate)));
    for (int c = 0; c < channels; ++c) samples.push_back(v);
  }
  return AudioClip::FromSamples("tone", Rate, channels, std::move(samples));
}

std::vector<float> Left(const std::vector<float>& stereo) {
  std::vector<float> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// The amplitude of one frequency in the block (a single bin of the transform).
double AmplitudeAt(const std::vector<float>& samples, double hertz) {
  std::complex<double> sum;
  for (size_t i = 0; i < samples.size(); ++i)
    sum += double(samples[i]) * std::polar(1.0, -2 * std::numbers::pi * hertz * double(i) / Rate);
  // A sine of amplitude A that fits the block in whole cycles sums to A * N / 2, hence the 2 / N.
  // In 480 samples 500 Hz makes 5 cycles and 1500 Hz makes 15, so a steady tone adds nothing to
  // the other's result.
  return 2 * std::abs(sum) / double(samples.size());
}

// A cycle crosses zero twice: 280 crossings in 0.28 s give 280 / 2 / 0.28 = 500 Hz.
double Frequency(const std::vector<float>& samples) {
  int crossings = 0;
  for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings / 2.0 / (double(samples.size()) / Rate);
}

class AudioPlayback : public ::testing::Test {
 protected:
  // Renders one frame: the system's update, then 10 ms of sound.
  std::vector<float> Frame() {
    audio->Update(double(Block) / Rate);
    return Left(audio->Render(Block));
  }

  // The order matters: the log exists before the system opens and outlives it, and the groups are
  // made from the system.
  LogCapture log;
  std::unique_ptr<AudioSystem> audio = AudioSystem::OpenLoopback(Rate);
  std::shared_ptr<AudioMixerGroup> music = audio->Master()->AddChild("Music");
  std::shared_ptr<AudioMixerGroup> sfx = audio->Master()->AddChild("Sfx");
};

TEST_F(AudioPlayback, LevelIsTheSourceVolumeTimesEveryGroupAboveIt) {
  auto source = audio->CreateSource();
  source->SetClip(Tone(1000, 1.0));
  source->SetLoop(true);
  source->SetOutput(music);
  source->Play();
  audio->Render(Block);
  // 1920 samples hold 40 whole cycles of 1000 Hz, so the RMS does not depend on the phase at which
  // the block begins.
  const double full = Rms(Left(audio->Render(4 * Block)));
  ASSERT_GT(full, 0.1);

  struct Case {
    float volume, musicDb, masterDb, ratio;
  };
  // Gains multiply, and decibels turn into 10^(dB / 20): -6.0206 dB is 0.5, so the fourth row is
  // 0.5 * 0.5 * 0.5 = 0.125, and in the fifth the two groups cancel out. -80 dB is 0.0001, which
  // counts as 0 here.
  const Case cases[] = {{0.5f, 0, 0, 0.5f},        {1, -6.0206f, 0, 0.5f},
                        {1, 0, -12.0412f, 0.25f},  {0.5f, -6.0206f, -6.0206f, 0.125f},
                        {1, 6.0206f, -6.0206f, 1}, {1, -80, 0, 0}};
  for (const Case& c : cases) {
    source->SetVolume(c.volume);
    music->SetVolumeDb(c.musicDb);
    audio->Master()->SetVolumeDb(c.masterDb);
    EXPECT_NEAR(source->EffectiveGain(), c.ratio, 1e-4);
    audio->Render(Block);  // the device glides to a new gain within a few samples
    EXPECT_NEAR(Rms(Left(audio->Render(4 * Block))) / full, c.ratio, 0.01)
        << c.volume << " " << c.musicDb << " dB " << c.masterDb << " dB";
  }
  EXPECT_EQ(audio->FindGroup("Music"), music);
  EXPECT_EQ(audio->FindGroup("Voices"), nullptr);
}

TEST_F(AudioPlayback, PitchScalesFrequencyAndTheOneShotLastsTheClipOverThePitch) {
  audio->PlayOneShot(Tone(1000, 0.2), {.Pitch = 0.5f, .Output = sfx});
  EXPECT_EQ(audio->HeldVoiceCount(), 1u);
  std::vector<float> heard;
  int lastLoud = -1;
  for (int frame = 0; frame < 60; ++frame) {
    auto block = Frame();
    if (Rms(block) > 0.01) lastLoud = frame;
    // Frames 2 to 29 lie well inside the sounding ones, so neither the start nor the silence at
    // the end distorts the crossing count.
    if (frame >= 2 && frame < 30) heard.insert(heard.end(), block.begin(), block.end());
  }
  EXPECT_NEAR(Frequency(heard), 500, 10);
  // 0.2 s at half speed: 40 frames of 10 ms, not the 20 a timer on the clip's length would allow.
  EXPECT_NEAR(lastLoud, 39, 1);
  EXPECT_EQ(audio->HeldVoiceCount(), 0u);
  EXPECT_EQ(audio->VoiceCount(), 0u);

  audio->PlayOneShot(nullptr, {.Pitch = 0.5f});
  EXPECT_EQ(audio->VoiceCount(), 0u);
}

TEST_F(AudioPlayback, CrossFadeHandsTheMusicOverAndLetsTheOldSourceGo) {
  auto first = audio->CreateSource();
  first->SetClip(Tone(500, 1.0));
  first->SetLoop(true);
  first->SetOutput(music);
  first->Play();
  // Watches the old source without keeping it alive, so it expires only once the fade has let go
  // too.
  std::weak_ptr<AudioSource> oldMusic = first;
  auto second = audio->CreateSource();
  second->SetClip(Tone(1500, 1.0));
  second->SetLoop(true);
  second->SetOutput(music);

  const double full = AmplitudeAt(Frame(), 500);
  ASSERT_GT(full, 0.1);
  CrossFade(first, second, 1.0f, 0.5);
  first.reset();  // the owner lets the old source go at once; it must still fade out

  std::vector<std::pair<double, double>> levels;  // (old, new) per frame, relative to full
  for (int frame = 0; frame < 60; ++frame) {
    auto block = Frame();
    levels.emplace_back(AmplitudeAt(block, 500) / full, AmplitudeAt(block, 1500) / full);
  }
  // Frame updates before it renders, so the first block already has one of the fade's 50 steps: 1
  // / 50 = 0.02. levels[24] is the 25th: 25 / 50 = 0.5.
  EXPECT_NEAR(levels[0].first, 0.98, 0.03);
  EXPECT_NEAR(levels[0].second, 0.02, 0.03);
  EXPECT_NEAR(levels[24].first, 0.5, 0.03);
  EXPECT_NEAR(levels[24].second, 0.5, 0.03);
  for (size_t i = 1; i < 50; ++i) {
    EXPECT_LE(levels[i].first, levels[i - 1].first + 0.01) << i;
    EXPECT_GE(levels[i].second, levels[i - 1].second - 0.01) << i;
  }
  EXPECT_LT(levels[55].first, 0.01);
  EXPECT_NEAR(levels[55].second, 1.0, 0.02);
  EXPECT_TRUE(oldMusic.expired());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(second->Volume(), 1.0f);

  CrossFade(second, second, 0.5f, 0.1);  // the same source again only moves its volume
  for (int frame = 0; frame < 15; ++frame) Frame();
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_NEAR(second->Volume(), 0.5f, 1e-6);
}

TEST_F(AudioPlayback, APausedVoiceStandsWhereItIsAndGoesOnFromThere) {
  auto source = audio->CreateSource();
  source->SetClip(Tone(1000, 2.0));
  source->Play();
  audio->PlayOneShot(Tone(500, 2.0));
  for (int frame = 0; frame < 20; ++frame) Frame();
  const double before = source->Time();
  EXPECT_GT(Rms(Frame()), 0.1);
  audio->SetPaused(true);
  Frame();  // the device stops within a block
  for (int frame = 0; frame < 30; ++frame) EXPECT_LT(Rms(Frame()), 1e-4) << frame;
  EXPECT_TRUE(source->IsPlaying()) << "a paused voice still counts as playing";
  EXPECT_EQ(audio->HeldVoiceCount(), 1u) << "nor is a paused one-shot freed";
  auto later = audio->CreateSource();
  later->SetClip(Tone(2000, 1.0));
  later->Play();
  EXPECT_LT(Rms(Frame()), 1e-4) << "what is told to play meanwhile waits";
  audio->SetPaused(false);
  Frame();
  // 34 frames have passed since the first reading. The check allows 1 to 5 blocks, 0.01 to 0.05 s,
  // for those around the pause; a clock that ran on would show about 0.34 s.
  EXPECT_NEAR(source->Time(), before + 3.0 * Block / Rate, 2.0 * Block / Rate) << "it went on where it stood";
  const auto resumed = Frame();
  EXPECT_GT(AmplitudeAt(resumed, 1000), 0.1);
  EXPECT_GT(AmplitudeAt(resumed, 2000), 0.1);
}

TEST(AudioSilent, KeepsTimeAndPlaysOutWithoutADevice) {
  LogCapture log;
  auto audio = AudioSystem::OpenSilent();
  EXPECT_TRUE(audio->IsSilent());
  auto clip = Tone(1000, 1.0);
  auto source = audio->CreateSource();
  source->SetClip(clip);
  source->SetPitch(2.0f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  audio->Update(0.25);
  // Clip time is elapsed time times pitch: 0.25 * 2 = 0.5 s. The next 0.25 s brings it to 1.0 s,
  // the clip's end.
  EXPECT_DOUBLE_EQ(source->Time(), 0.5);
  EXPECT_EQ(source->PlaybackLength(), 0.5);
  audio->Update(0.25);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  audio->Update(0.75);
  EXPECT_TRUE(source->IsPlaying());
  // 0.75 * 2 = 1.5 s in a 1 s loop wraps to 0.5 s; a loop never ends, so it has no length.
  EXPECT_DOUBLE_EQ(source->Time(), 0.5);
  EXPECT_EQ(source->PlaybackLength(), std::nullopt);

  audio->PlayOneShot(clip, {.Pitch = 0.5f});
  EXPECT_EQ(audio->HeldVoiceCount(), 1u);
  // At half pitch the 1 s clip lasts 2 s: still held after 1.9 s, freed by 2.1 s.
  audio->Update(1.9);
  EXPECT_EQ(audio->HeldVoiceCount(), 1u);
  audio->Update(0.2);
  EXPECT_EQ(audio->HeldVoiceCount(), 0u);
  EXPECT_TRUE(log.Messages().empty());
  EXPECT_TRUE(log.Warnings().empty());
}

TEST(AudioSilent, OpeningTheDefaultDeviceNeverFails) {
  LogCapture log;
  auto audio = AudioSystem::Open();
  auto source = audio->CreateSource();
  source->SetClip(Tone(1000, 0.05));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace orbisk::engine
