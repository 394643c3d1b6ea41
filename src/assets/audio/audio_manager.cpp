/*
 * Owns the loaded libraries, drives the levels of the Music and Sounds groups, and remembers the
 * current theme. OnCreated registers the manager in the stage's local state, which is where Of
 * finds it, then sets the levels and loads the settings and libraries. Changes of preferences or
 * focus all go through Apply, which computes from the groups' initial levels and not from their
 * current ones. Named and AudioId plays share FindClip and then leave the choice of one-shot or
 * looped to the library.
 */
#include "assets/audio/audio_manager.h"

#include "assets/bundles/content_root.h"
#include "core/log.h"
#include "engine/scene/stage.h"

namespace orbisk::assets {
namespace {

float LevelFor(bool on, float initialDb, float volume) {
  if (!on) return AudioManager::OffDb;
  return initialDb + (1.0f - volume) * (AudioManager::SilentVolumeDb - initialDb);
}

std::shared_ptr<engine::AudioMixerGroup> GroupBelowMaster(engine::AudioSystem& system, const std::string& name) {
  auto group = system.FindGroup(name);
  return group ? group : system.Master()->AddChild(name);
}

// The stage's manager, kept in the stage's own state.
struct StageAudio {
  AudioManager* manager = nullptr;
};

}  // namespace

AudioManager* AudioManager::Of(engine::Stage& stage) { return stage.Local<StageAudio>().manager; }

// The initial levels are read here, before OnCreated first calls Apply; read any later, they would
// already include the player's volume.
AudioManager::AudioManager(engine::AudioSystem& system, AsyncAudioManager& clips, AudioPreferences preferences)
    : _system(system),
      _clips(clips),
      _preferences(preferences),
      _music(GroupBelowMaster(system, "Music")),
      _sounds(GroupBelowMaster(system, "Sounds")),
      _musicInitialDb(_music->VolumeDb()),
      _soundInitialDb(_sounds->VolumeDb()) {}

void AudioManager::OnCreated() {
  Stage().Local<StageAudio>().manager = this;
  Apply();
  try {
    _settings = AudioSettings::Load(ContentRoot::Resources() / "AudioLibraries" / "AudioSettings.xml");
  } catch (const IoError&) {
  } catch (const Error& error) {
    Log::Error(std::string("[AudioManager] - ") + error.what());
  }
  for (auto name : LibraryNames) {
    const auto path = ContentRoot::Resources() / "AudioLibraries" / (std::string(name) + ".xml");
    // Each library has its own try, so one that is missing or malformed does not keep the rest
    // from loading.
    try {
      _libraries.push_back(AudioLibrary::Load(path));
      _libraries.back().SetMixerGroup(GetMixerGroup(_libraries.back().Output()));
    } catch (const IoError&) {
      Log::Warning("[AudioManager] - No audio library " + std::string(name));
    } catch (const Error& error) {
      Log::Error(std::string("[AudioManager] - ") + error.what());
    }
  }
}

void AudioManager::OnDestroyed() {
  auto& local = Stage().Local<StageAudio>();
  // Clears the entry only if it is still this manager's own, so another manager that has
  // registered since stays reachable.
  if (local.manager == this) local.manager = nullptr;
  // The groups belong to the audio system, which outlives a game: the next game's manager finds them at their own
  // level again, not at the volume this one chose (from which it would lower them once more).
  _music->SetVolumeDb(_musicInitialDb);
  _sounds->SetVolumeDb(_soundInitialDb);
}

void AudioManager::SetPreferences(const AudioPreferences& preferences) {
  _preferences = preferences;
  Apply();
}

void AudioManager::SetFocused(bool focused) {
  _focused = focused;
  Apply();
}

void AudioManager::Apply() {
  // Losing focus counts as volume 0 and leaves the preferences untouched, so regaining it restores
  // the levels. A group that is switched off stays at OffDb in both cases.
  const float music = _focused ? _preferences.musicVolume : 0.0f;
  const float sound = _focused ? _preferences.soundVolume : 0.0f;
  _music->SetVolumeDb(LevelFor(_preferences.musicOn, _musicInitialDb, std::clamp(music, 0.0f, 1.0f)));
  _sounds->SetVolumeDb(LevelFor(_preferences.soundOn, _soundInitialDb, std::clamp(sound, 0.0f, 1.0f)));
}

// The search does not stop at a match, so when several clips share a name the last one in the last
// library wins. Both results are null when nothing matches.
std::pair<AudioLibrary*, const AudioClipInfo*> AudioManager::FindClip(std::string_view name) {
  AudioLibrary* library = nullptr;
  const AudioClipInfo* found = nullptr;
  for (auto& candidate : _libraries) {
    for (const auto& clip : candidate.Clips()) {
      if (clip.Name == name) {
        library = &candidate;
        found = &clip;
      }
    }
  }
  return {library, found};
}

engine::Handle<AsyncAudioSource> AudioManager::PlayNamed(std::string_view name) {
  auto [library, found] = FindClip(name);
  return found ? library->Play(*this, found->Key) : nullptr;
}

engine::Handle<AsyncAudioSource> AudioManager::Play(AudioId clipId) {
  auto [library, found] = FindClip(NameOf(clipId));
  // Asking for the theme that is already current returns null and lets it play on without a
  // restart. Other sounds are not recorded below, so they can be repeated freely.
  if (!found || _currentTheme == clipId) return nullptr;
  auto source = library->Play(*this, found->Key);
  if (IsMusicTheme(clipId)) _currentTheme = clipId;
  return source;
}

void AudioManager::PlayWorldTheme() {
  // Without triggers the map is taken to be at peace.
  Play(_triggers && _triggers->IsInWarState() ? AudioId::WarTheme : AudioId::WorldTheme);
}

void AudioManager::SetCurrentTheme(AudioId id) {
  if (IsMusicTheme(id)) _currentTheme = id;
}

void AudioManager::SetMusicTriggers(const Lifetime& lifetime, IMusicTriggers& triggers) {
  if (lifetime.IsTerminated()) return;
  _triggers = &triggers;
  auto subscriptions = std::make_shared<AudioSubscriptions>(lifetime, *this, triggers);
  // Capturing subscriptions keeps the object alive for as long as the lifetime holds this action.
  // The comparison keeps the end of an older lifetime from clearing triggers that were set after
  // it.
  lifetime.AddAction([this, &triggers, subscriptions] {
    if (_triggers == &triggers) _triggers = nullptr;
  });
}

// Only looks the group up, unlike GroupBelowMaster, which adds a missing one; a library that names
// an unknown group gets null.
std::shared_ptr<engine::AudioMixerGroup> AudioManager::GetMixerGroup(std::string_view name) const {
  return _system.FindGroup(name);
}

std::shared_ptr<engine::AudioSource> AudioManager::GetMainSourceForLibrary(const AudioLibrary&,
                                                                           std::string_view output) {
  auto source = _system.CreateSource();
  source->SetOutput(GetMixerGroup(output));
  return source;
}

engine::Handle<AsyncAudioSource> AudioManager::GetNewSourceForLibrary(AudioLibrary& library,
                                                                      const std::string& clipName) {
  return library.GetNewSource(*this, clipName);
}

engine::Handle<engine::SceneObject> AudioManager::GetRootForLibrary(const AudioLibrary& library) {
  return engine::SceneObject::Create(library.Name(), ObjectHandle());
}

}  // namespace orbisk::assets
