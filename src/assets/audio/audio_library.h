// A set of clips by small key (1..255) and by name, with how they play: one-shot, or looped where starting a clip
// stops every other clip of the library (the music, which so cross-fades). Read from an XML file:
//
//   <AudioLibrary output="Music" playType="LoopedExtrusive">
//     <clip name="CityTheme" key="1" clipName="city_theme" volume="0.8"/>
//   </AudioLibrary>
//
// Keys that are 0, above 255 or already taken are given the lowest free key when the library loads.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
};

class AudioLibrary {
 public:
  // IoError or DataError for a file that is missing or does not read.
  static AudioLibrary Load(const std::filesystem::path& path);

  const std::string& Name() const noexcept { return _name; }
  const std::string& Output() const noexcept { return _output; }
  PlayTypeKind PlayType() const noexcept { return _playType; }
  const std::vector<AudioClipInfo>& Clips() const noexcept { return _clips; }
  bool HasClip(int key) const { return _indexes.contains(key); }
  // Logs an error and returns null for an unknown key.
  const AudioClipInfo* GetClipInfo(int key) const;

  // A volume of exactly 1 means the clip's default volume. Null when nothing was started.
  engine::Handle<AsyncAudioSource> Play(AudioManager& manager, int key, float volume = 1.0f);
  engine::Handle<AsyncAudioSource> PlayOneShot(AudioManager& manager, int key, float volume = 1.0f);
  engine::Handle<AsyncAudioSource> PlayLooped(AudioManager& manager, int key, float volume = 1.0f);
  void Stop(int key, bool useFade);

  const engine::Handle<engine::SceneObject>& Root() const noexcept { return _root; }

 private:
  engine::Handle<AsyncAudioSource> Start(AudioManager& manager, const AudioClipInfo& clip, float volume, bool looped);
  void RebuildKeys();

  std::string _name, _output;
  PlayTypeKind _playType = PlayTypeKind::OneShot;
  std::vector<AudioClipInfo> _clips;
  std::map<int, size_t> _indexes;
  engine::Handle<engine::SceneObject> _root;
};

}  // namespace orbisk::assets
