// All sound of the game: two mixer groups ("Music" and "Sounds", below the master) driven by the player's audio
// settings, the libraries under "AudioLibraries/" among the built-in resources, and the fixed sounds by AudioId.
//
// Levels: a group switched off sits at -80 dB; switched on, at its initial level for volume 1 and at -50 dB for
// volume 0, linear in decibels between. A theme that is playing is never restarted.
#pragma once

#include <memory>
#include <vector>

#include "assets/audio/async_audio_manager.h"
#include "assets/audio/async_audio_source.h"
#include "assets/audio/audio_id.h"
#include "assets/audio/audio_library.h"
#include "assets/audio/audio_settings.h"
#include "assets/audio/audio_subscriptions.h"
#include "assets/audio/music_triggers.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk::assets {

struct AudioPreferences {
  bool musicOn = true;
  bool soundOn = true;
  float musicVolume = 1.0f;
  float soundVolume = 1.0f;
};

class AudioManager final : public engine::Component {
 public:
  static constexpr std::array<std::string_view, 6> LibraryNames{"Ambient",       "Build-starts", "Kingdom",
                                                                "Notifications", "Spinner",      "UI_Sounds"};
  static constexpr float OffDb = -80.0f;
  static constexpr float SilentVolumeDb = -50.0f;

  AudioManager(engine::AudioSystem& system, AsyncAudioManager& clips, AudioPreferences preferences = {});

  // The stage's manager (the latest made that still exists), or null: the sound items and the screens play
  // through it.
  static AudioManager* Of(engine::Stage& stage);

  // Play(id) finds the last clip named after the id among all libraries, in library and clip order.
  engine::Handle<AsyncAudioSource> Play(AudioId clipId);
  // The game's other sounds by their clips' names ("TrainStart"), found the same way; none: nothing plays.
  engine::Handle<AsyncAudioSource> PlayNamed(std::string_view name);
  void PlayCityTheme() { Play(AudioId::CityTheme); }
  void PlayWarTheme() { Play(AudioId::WarTheme); }
  // The war theme while the map is at war, else the world theme.
  void PlayWorldTheme();
  // None until a theme has been played.
  std::optional<AudioId> CurrentMusicTheme() const noexcept { return _currentTheme; }
  void SetCurrentTheme(AudioId id);

  const AudioPreferences& Preferences() const noexcept { return _preferences; }
  void SetPreferences(const AudioPreferences& preferences);
  // The page or window lost focus: both groups go silent until focus returns; the preferences stay.
  void SetFocused(bool focused);
  // The browser build's page lost or regained focus.
  void OnBlurWebGL() { SetFocused(false); }
  void OnFocusWebGL() { SetFocused(true); }
  // A theme plays until another replaces it: stopping the music does nothing.
  void StopMusic() {}

  // Follows `triggers` until `lifetime` ends, through AudioSubscriptions.
  void SetMusicTriggers(const Lifetime& lifetime, IMusicTriggers& triggers);

  std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(std::string_view name) const;

  // For a library's own sources: a plain engine source routed to the group named `output`, not playing; a streamed
  // source for the clip under the library's root (made here when missing); an empty object named after the library,
  // under the manager.
  std::shared_ptr<engine::AudioSource> GetMainSourceForLibrary(const AudioLibrary& library, std::string_view output);
  engine::Handle<AsyncAudioSource> GetNewSourceForLibrary(AudioLibrary& library, const std::string& clipName);
  engine::Handle<engine::SceneObject> GetRootForLibrary(const AudioLibrary& library);
  const std::shared_ptr<engine::AudioMixerGroup>& Music() const noexcept { return _music; }
  const std::shared_ptr<engine::AudioMixerGroup>& Sounds() const noexcept { return _sounds; }
  engine::AudioSystem& System() const noexcept { return _system; }
  AsyncAudioManager& Clips() const noexcept { return _clips; }
  std::vector<AudioLibrary>& Libraries() noexcept { return _libraries; }
  // The sound's layers, read beside the libraries; none when the content has no such file.
  const AudioSettings& Settings() const noexcept { return _settings; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Apply();
  // The last clip of that name among all libraries, with its library; nulls when none has it.
  std::pair<AudioLibrary*, const AudioClipInfo*> FindClip(std::string_view name);

  engine::AudioSystem& _system;
  AsyncAudioManager& _clips;
  AudioSettings _settings;
  AudioPreferences _preferences;
  std::shared_ptr<engine::AudioMixerGroup> _music, _sounds;
  float _musicInitialDb = 0, _soundInitialDb = 0;
  bool _focused = true;
  std::optional<AudioId> _currentTheme;
  IMusicTriggers* _triggers = nullptr;
  std::vector<AudioLibrary> _libraries;
};

}  // namespace orbisk::assets
