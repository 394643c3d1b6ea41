#include "assets/audio/audio_library.h"

#include <pugixml.hpp>

#include "assets/audio/audio_manager.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk::assets {

AudioLibrary AudioLibrary::Load(const std::filesystem::path& path) {
  pugi::xml_document document;
  const auto parsed = document.load_file(path.c_str());
  if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
    throw IoError("No audio library at " + path.string());
  }
  auto root = document.child("AudioLibrary");
  if (!parsed || !root) throw DataError("Not an audio library: " + path.string() + " (" + parsed.description() + ")");
  AudioLibrary library;
  library._name = path.stem().string();
  library._output = root.attribute("output").value();
  library._playType = std::string_view(root.attribute("playType").value()) == "LoopedExtrusive"
                          ? PlayTypeKind::LoopedExtrusive
                          : PlayTypeKind::OneShot;
  for (auto clip : root.children("clip")) {
    library._clips.push_back({clip.attribute("name").value(), clip.attribute("key").as_int(),
                              clip.attribute("clipName").value(), clip.attribute("volume").as_float(1.0f)});
  }
  library.RebuildKeys();
  return library;
}

void AudioLibrary::RebuildKeys() {
  _indexes.clear();
  std::set<int> used;
  for (const auto& clip : _clips) {
    if (clip.Key >= 1 && clip.Key <= 255) used.insert(clip.Key);
  }
  std::set<int> taken;
  for (size_t i = 0; i < _clips.size(); ++i) {
    int& key = _clips[i].Key;
    if (key < 1 || key > 255 || taken.contains(key)) {
      int free = 1;
      while (used.contains(free) && free < 255) ++free;
      key = free;
      used.insert(free);
    }
    taken.insert(key);
    _indexes[key] = i;
  }
}

const AudioClipInfo* AudioLibrary::GetClipInfo(int key) const {
  auto it = _indexes.find(key);
  if (it == _indexes.end()) {
    Log::Error("[AudioLibrary] - GetClip: there is no key " + std::to_string(key) + " in library " + _name);
    return nullptr;
  }
  return &_clips[it->second];
}

engine::Handle<AsyncAudioSource> AudioLibrary::Play(AudioManager& manager, int key, float volume) {
  return _playType == PlayTypeKind::LoopedExtrusive ? PlayLooped(manager, key, volume)
                                                    : PlayOneShot(manager, key, volume);
}

engine::Handle<AsyncAudioSource> AudioLibrary::PlayOneShot(AudioManager& manager, int key, float volume) {
  const AudioClipInfo* clip = GetClipInfo(key);
  return clip ? Start(manager, *clip, volume, false) : nullptr;
}

engine::Handle<AsyncAudioSource> AudioLibrary::PlayLooped(AudioManager& manager, int key, float volume) {
  const AudioClipInfo* clip = GetClipInfo(key);
  if (!clip) return nullptr;
  if (_root) {
    for (const auto& child : _root->Children()) {
      if (auto source = child->GetComponent<AsyncAudioSource>()) source->Stop(false);
    }
  }
  return Start(manager, *clip, volume, true);
}

engine::Handle<AsyncAudioSource> AudioLibrary::Start(AudioManager& manager, const AudioClipInfo& clip, float volume,
                                                     bool looped) {
  if (clip.ClipName.empty()) return nullptr;
  if (!_root) _root = engine::SceneObject::Create(_name, manager.ObjectHandle());
  const float level = volume == 1.0f ? clip.DefaultVolume : volume;
  auto object = engine::SceneObject::Create(clip.ClipName, _root);
  auto source = object->AddComponent<AsyncAudioSource>(
      manager.System(), AsyncAudioSettings{.Volume = level, .Loop = looped, .UseFadeIn = looped, .UseFadeOut = looped});
  source->SetOutput(manager.GetMixerGroup(_output));
  source->SetAudioClip(&manager.Clips().GetAudioClip(clip.ClipName));
  return source;
}

void AudioLibrary::Stop(int key, bool useFade) {
  const AudioClipInfo* clip = GetClipInfo(key);
  if (!clip || clip->ClipName.empty() || !_root) return;
  if (auto child = _root->FindChild(clip->ClipName)) {
    if (auto source = child->GetComponent<AsyncAudioSource>()) source->Stop(useFade);
  }
}

}  // namespace orbisk::assets
