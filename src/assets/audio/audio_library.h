// A set of clips by small key (1..255) and by name, with how they play: one-shot, or looped where starting a clip
// stops every other clip of the library (the music, which so cross-fades). Read from an XML file:
//
//   <AudioLibrary output="Music" playType="LoopedExtrusive" loadFromCloud="false">
//     <clip name="CityTheme" key="1" clipName="city_theme" volume="0.8"/>
//   </AudioLibrary>
//
// Keys that are 0, above 255 or already taken are given the lowest free key when the library loads.
//
// A clip may also be given directly (AudioClipInfo::Clip) and played through plain engine sources kept on the
// library's main source object (GetLibraryFreeSource, FindLibrarySourceOfClip), apart from the streamed sources.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk::assets {

class AudioManager;
class AsyncAudioSource;

enum class PlayTypeKind { OneShot = 0, LoopedExtrusive = 1 };

struct AudioClipInfo {
  std::string Name;
  int Key = 0;
  std::string ClipName;
  float DefaultVolume = 1.0f;
  // The clip given directly, for the library's plain engine sources; the streamed sources play ClipName.
  std::shared_ptr<const engine::AudioClip> Clip;

  // Keeps the low 8 bits.
  void SetKey(int newKey) { Key = newKey & 0xFF; }
};

class AudioLibrary {
 public:
  // IoError or DataError for a file that is missing or does not read.
  static AudioLibrary Load(const std::filesystem::path& path);

  const std::string& Name() const noexcept { return _name; }
  const std::string& Output() const noexcept { return _output; }
  // The manager's group named by Output, once the manager has loaded the library; null when it has none.
  const std::shared_ptr<engine::AudioMixerGroup>& MixerGroup() const noexcept { return _mixerGroup; }
  void SetMixerGroup(std::shared_ptr<engine::AudioMixerGroup> group) { _mixerGroup = std::move(group); }
  // Whether the clips are to come from the download server rather than the built-in bundles.
  bool LoadFromCloud() const noexcept { return _loadFromCloud; }
  PlayTypeKind PlayType() const noexcept { return _playType; }
  const std::vector<AudioClipInfo>& Clips() const noexcept { return _clips; }
  bool HasClip(int key) const { return _indexes.contains(key); }
  // Logs an error and returns null for an unknown key.
  const AudioClipInfo* GetClipInfo(int key) const;
  // The clip given directly under the key; logs an error and returns null for an unknown key.
  std::shared_ptr<const engine::AudioClip> Item(int key) const;

  // A volume of exactly 1 means the clip's default volume. Null when nothing was started.
  engine::Handle<AsyncAudioSource> Play(AudioManager& manager, int key, float volume = 1.0f);
  engine::Handle<AsyncAudioSource> PlayOneShot(AudioManager& manager, int key, float volume = 1.0f);
  engine::Handle<AsyncAudioSource> PlayLooped(AudioManager& manager, int key, float volume = 1.0f);
  // Plays looped the clip at that position of the list; nothing outside the list.
  engine::Handle<AsyncAudioSource> PlayMusicByIndex(AudioManager& manager, int index, float volume = 1.0f);
  void Stop(int key, bool useFade);

  // An object named after the clip under the library's root (made on first use), with a streamed source that plays
  // through the library's group, not playing yet; GetNewSourceForClip leaves it routed to no group.
  engine::Handle<AsyncAudioSource> GetNewSource(AudioManager& manager, const std::string& clipName);
  engine::Handle<AsyncAudioSource> GetNewSourceForClip(AudioManager& manager, const std::string& clipName);

  // The first of the library's plain sources that is not its main one and has no clip or is not playing, else a new
  // one set up like the main source.
  std::shared_ptr<engine::AudioSource> GetLibraryFreeSource(AudioManager& manager);
  // The first plain source whose clip is the one given under the key, else null.
  std::shared_ptr<engine::AudioSource> FindLibrarySourceOfClip(int clipKey) const;

  const engine::Handle<engine::SceneObject>& Root() const noexcept { return _root; }
  // The scene object under which the streamed sources live; made under the manager when missing.
  const engine::Handle<engine::SceneObject>& Root(AudioManager& manager);

 private:
  engine::Handle<AsyncAudioSource> Start(AudioManager& manager, const AudioClipInfo& clip, float volume, bool looped);
  void RebuildKeys();

  std::string _name, _output;
  PlayTypeKind _playType = PlayTypeKind::OneShot;
  bool _loadFromCloud = false;
  std::shared_ptr<engine::AudioMixerGroup> _mixerGroup;
  // The plain sources: the main one first.
  std::vector<std::shared_ptr<engine::AudioSource>> _sources;
  std::vector<AudioClipInfo> _clips;
  std::map<int, size_t> _indexes;
  engine::Handle<engine::SceneObject> _root;
};

}  // namespace orbisk::assets
