/*
 * Loads a clip list from XML and plays its entries by key. A streamed play resolves the key
 * through _indexes, creates a child object under _root with its own source, and then gives that
 * source its settings and clip. PlayLooped and Stop find running sounds again through the children
 * of _root, so a streamed sound has to live there to be stopped. The plain sources in _sources
 * form a separate path that these two do not touch.
 */
#include "assets/audio/audio_library.h"

#include <pugixml.hpp>

#include "assets/audio/audio_manager.h"
#include "assets/audio/audio_xml.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk::assets {

AudioLibrary AudioLibrary::Load(const std::filesystem::path& path) {
  pugi::xml_document document;
  const auto root = ReadAudioXml(document, path, "AudioLibrary", "audio library");
  AudioLibrary library;
  library._name = path.stem().string();
  library._output = root.attribute("output").value();
  // Any other value, or a missing attribute, means OneShot. A clip without a key reads as 0 and
  // gets a free one in RebuildKeys.
  library._playType = std::string_view(root.attribute("playType").value()) == "LoopedExtrusive"
                          ? PlayTypeKind::LoopedExtrusive
                          : PlayTypeKind::OneShot;
  library._loadFromCloud = root.attribute("loadFromCloud").as_bool();
  for (auto clip : root.children("clip")) {
    library._clips.push_back({.Name = clip.attribute("name").value(),
                              .Key = clip.attribute("key").as_int(),
                              .ClipName = clip.attribute("clipName").value(),
                              .DefaultVolume = clip.attribute("volume").as_float(1.0f)});
  }
  library.RebuildKeys();
  return library;
}

void AudioLibrary::RebuildKeys() {
  _indexes.clear();
  // All valid keys are collected before any is replaced, so a replacement cannot take a key that a
  // later clip holds. Keys 0, 1, 1 become 2, 1, 3: the first clip skips 1 because the second owns
  // it, and the third, a duplicate, gets the next free key.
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
      _clips[i].SetKey(free);
      used.insert(free);
    }
    // key is a reference into the clip, so after SetKey it already reads as the new key. The index
    // stores positions and not pointers, so it stays right when the library is copied.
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
      // Stop(false) still fades these sources when they were started looped, because Start gives
      // them UseFadeOut; the old clip fades out while the new one fades in.
      if (auto source = child->GetComponent<AsyncAudioSource>()) source->Stop(false);
    }
  }
  return Start(manager, *clip, volume, true);
}

engine::Handle<AsyncAudioSource> AudioLibrary::Start(AudioManager& manager, const AudioClipInfo& clip, float volume,
                                                     bool looped) {
  if (clip.ClipName.empty()) return nullptr;
  auto source = GetNewSource(manager, clip.ClipName);
  // A given volume replaces the default and does not scale it: with a default of 0.8, volume 1
  // plays at 0.8 and volume 0.5 plays at 0.5.
  const float level = volume == 1.0f ? clip.DefaultVolume : volume;
  source->SetSettings(AsuncAudioSettings{.Volume = level, .Loop = looped, .UseFadeIn = looped, .UseFadeOut = looped});
  // The clip goes in last, so the volume, loop and fade settings are in place when it starts.
  source->SetAudioClip(&manager.Clips().GetAudioClip(clip.ClipName));
  return source;
}

engine::Handle<AsyncAudioSource> AudioLibrary::PlayMusicByIndex(AudioManager& manager, int index, float volume) {
  if (index < 0 || static_cast<size_t>(index) >= _clips.size()) return nullptr;
  return PlayLooped(manager, _clips[static_cast<size_t>(index)].Key, volume);
}

const engine::Handle<engine::SceneObject>& AudioLibrary::Root(AudioManager& manager) {
  if (!_root) _root = manager.GetRootForLibrary(*this);
  return _root;
}

engine::Handle<AsyncAudioSource> AudioLibrary::GetNewSource(AudioManager& manager, const std::string& clipName) {
  auto source = GetNewSourceForClip(manager, clipName);
  source->SetOutput(manager.GetMixerGroup(_output));
  return source;
}

engine::Handle<AsyncAudioSource> AudioLibrary::GetNewSourceForClip(AudioManager& manager, const std::string& clipName) {
  auto object = engine::SceneObject::Create(clipName, Root(manager));
  return object->AddComponent<AsyncAudioSource>(manager.System());
}

std::shared_ptr<const engine::AudioClip> AudioLibrary::Item(int key) const {
  const AudioClipInfo* clip = GetClipInfo(key);
  return clip ? clip->Clip : nullptr;
}

std::shared_ptr<engine::AudioSource> AudioLibrary::GetLibraryFreeSource(AudioManager& manager) {
  // The main source is only the model for the copies and is never returned, which is why the
  // search starts at 1. The first call therefore creates two sources, the main one and the copy it
  // returns.
  if (_sources.empty()) _sources.push_back(manager.GetMainSourceForLibrary(*this, _output));
  for (size_t i = 1; i < _sources.size(); ++i) {
    if (!_sources[i]->Clip() || !_sources[i]->IsPlaying()) return _sources[i];
  }
  const auto& main = *_sources.front();
  auto copy = manager.System().CreateSource();
  copy->SetOutput(main.Output());
  copy->SetVolume(main.Volume());
  copy->SetPitch(main.Pitch());
  copy->SetLoop(main.Loop());
  _sources.push_back(copy);
  return copy;
}

std::shared_ptr<engine::AudioSource> AudioLibrary::FindLibrarySourceOfClip(int clipKey) const {
  const auto clip = Item(clipKey);
  // Without this test a null clip would match the first source that has no clip.
  if (!clip) return nullptr;
  for (const auto& source : _sources) {
    if (source->Clip() == clip) return source;
  }
  return nullptr;
}

void AudioLibrary::Stop(int key, bool useFade) {
  const AudioClipInfo* clip = GetClipInfo(key);
  // A library that has not yet needed its root has no streamed sound to stop, so none is created
  // here. The lookup below goes by clip name and stops the one child that FindChild returns, even
  // if several play the same clip.
  if (!clip || clip->ClipName.empty() || !_root) return;
  if (auto child = _root->FindChild(clip->ClipName)) {
    if (auto source = child->GetComponent<AsyncAudioSource>()) source->Stop(useFade);
  }
}

}  // namespace orbisk::assets
