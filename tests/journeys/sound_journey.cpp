// What the player hears, rendered through a loopback device: a tap on a button sounds its click, entering the map
// hands the city's music over to the map's, a group switched off stays silent, and a minimised window holds the
// music where it was until it is restored.
#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assets/audio/async_audio_source.h"
#include "assets/audio/audio_manager.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/settings_manager.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 48000;

// Root mean square, the loudness measure for the tests below: {0.5, -0.5} gives 0.5, though its
// plain mean is 0. An empty buffer counts as silence instead of dividing by zero.
double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

class SoundJourney : public Journey {
 protected:
  // Members are initialised before this body runs, so the loopback device is already open when the
  // journey receives it.
  SoundJourney() { UseAudio(audio); }
  // What the device plays over `seconds`.
  std::vector<float> Hear(double seconds) { return audio->Render(static_cast<int>(seconds * kRate)); }
  static assets::AudioManager& Manager(Player& player) {
    assets::AudioManager* manager = assets::AudioManager::Of(player.Stage());
    EXPECT_TRUE(manager);
    return *manager;
  }
  // Music comes first, then sound: Set(false, true) leaves only the sounds on.
  static void Set(bool music, bool sound) {
    Game::Settings().IsMusicOn = music;
    Game::Settings().IsSoundOn = sound;
    Game::Settings().SaveSettings();
  }

  std::shared_ptr<engine::AudioSystem> audio = engine::AudioSystem::OpenLoopback(kRate);
};

TEST_P(SoundJourney, ATapSoundsItsClickAndASwitchedOffGroupStaysSilent) {
  Player player = Enter();
  Set(false, true);
  player.Frames(5);
  // This second is rendered and thrown away, so that what was still sounding does not count in the
  // next measurement.
  Hear(1.0);
  EXPECT_LT(Rms(Hear(0.2)), 1e-4) << "the music is off and nothing else sounds";
  player.Tap("Troops");
  player.Frames(5);
  EXPECT_GT(Rms(Hear(0.15)), 1e-3) << "the button clicks and the window opens with its sound";
  player.Press(engine::keys::kEscape);
  player.Wait(2s);
  Hear(2.0);
  Set(false, false);
  player.Frames(2);
  // -80 dB is an amplitude of 10^(-80/20) = 1e-4, the same bound that the rendered samples are
  // held to below.
  EXPECT_LE(Manager(player).Sounds()->VolumeDb(), -80);
  player.Tap("Troops");
  player.Frames(5);
  EXPECT_LT(Rms(Hear(0.15)), 1e-4) << "a muted group stays below -80 dB";
}

TEST_P(SoundJourney, EnteringTheMapHandsTheCitysMusicToTheMapsWithoutASilence) {
  Player player = Enter();
  Set(true, false);
  player.Wait(2s);
  ASSERT_EQ(Manager(player).CurrentMusicTheme(), assets::AudioId::CityTheme);
  EXPECT_GT(Rms(Hear(0.5)), 1e-3) << "the city's theme plays";
  Game::Manager().SwitchState(GameState::Kingdom);
  // Starts at full scale, so that the first frame's loudness replaces it.
  double quietest = 1;
  for (int frame = 0; frame < 90; ++frame) {
    player.Frame();
    // Each frame renders its own thirtieth of a second, 1600 samples, so a gap of a single frame
    // shows up in the minimum. One long render after the loop would average it away.
    quietest = std::min(quietest, Rms(Hear(1.0 / 30)));
  }
  EXPECT_EQ(Manager(player).CurrentMusicTheme(), assets::AudioId::WorldTheme);
  EXPECT_GT(quietest, 1e-4) << "the cross-fade leaves no gap";
}

TEST_P(SoundJourney, AMinimisedWindowHoldsTheMusicWhereItWas) {
  Player player = Enter();
  Set(true, false);
  player.Wait(2s);
  Hear(0.5);
  // SDL copies the event into its queue, so the local one may go out of scope; the client meets it
  // in the next frame.
  auto window = [](Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
  };
  // Finds the playing looped source anew at each call, and gives null when there is none.
  auto music = [&player]() -> engine::AudioSource* {
    for (auto& source : player.Stage().FindObjectsOfType<assets::AsyncAudioSource>())
      if (source->Settings().Loop && source->Source().IsPlaying()) return &source->Source();
    return nullptr;
  };
  ASSERT_TRUE(music());
  window(SDL_WINDOWEVENT_MINIMIZED);
  player.Frame();
  EXPECT_TRUE(audio->IsPaused());
  const double at = music()->Time();
  // A short stretch is discarded before silence is demanded. The 0.06 s tolerance below has room
  // for these 0.05 s, but not for the half second rendered after them.
  Hear(0.05);
  EXPECT_LT(Rms(Hear(0.5)), 1e-5) << "nothing plays while minimised";
  window(SDL_WINDOWEVENT_RESTORED);
  player.Frame();
  EXPECT_FALSE(audio->IsPaused());
  EXPECT_NEAR(music()->Time(), at, 0.06) << "the music stood where it was";
  EXPECT_GT(Rms(Hear(0.5)), 1e-3) << "the music goes on";
  // Half a second was heard since the restore, so the position must have moved on by about as
  // much.
  EXPECT_NEAR(music()->Time(), at + 0.5, 0.1);
}

ORBISK_JOURNEY_KINDS(SoundJourney);

}  // namespace
}  // namespace orbisk::journeys
