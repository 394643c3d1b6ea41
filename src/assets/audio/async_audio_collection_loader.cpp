/*
 * Loads the clips of one resource while at least one clip handle holds it. The first Retain starts
 * the bundle hold, which calls back into Decode, Fail or Stopped; the last Release stops it.
 * Decode fills the map that Get reads, and Stopped empties it. Each of the three changes the state
 * before it fires its signal, so listeners see the new state.
 */
#include "assets/audio/async_audio_collection_loader.h"

#include <algorithm>
#include <filesystem>

#include "assets/bundles/bundle_resource_type_ex.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"

namespace orbisk::assets {
void AsyncAudioCollection::SortClips() {
  std::ranges::stable_sort(Clips, [](const auto& a, const auto& b) {
    // Null clips go first and are equal to each other, which keeps the order consistent: {b, null,
    // a} becomes {null, a, b}. The sort is stable, so clips of one name stay in archive order.
    if (!a || !b) return static_cast<bool>(a) < static_cast<bool>(b);
    return a->Name() < b->Name();
  });
}

// The callbacks capture this and use the holders, clips and signals. _hold is the last member, so
// it is built after all of those and destroyed before them.
AsyncAudioCollectionLoader::AsyncAudioCollectionLoader(const Lifetime& lifetime, IResourcePath& path,
                                                       AsyncBundleManager& bundles)
    : _lifetime(lifetime),
      _path(path),
      _loadedSignal(lifetime),
      _unloadedSignal(lifetime),
      _failedSignal(lifetime),
      _hold(lifetime, path, bundles,
            {.wanted = [this] { return !_holders.empty(); },
             .loaded = [this](const BundleArchive& archive) { Decode(archive); },
             .failed = [this](const std::string& why) { Fail(why); },
             .stopped = [this] { Stopped(); }}) {}

void AsyncAudioCollectionLoader::Retain(const void* clip) {
  // A clip that already holds must not start the hold a second time.
  if (!_holders.insert(clip).second) return;
  // A failed hold that is still held stays failed; a fresh one may succeed this time.
  if (!_hold.IsHolding()) _failed = false;
  _hold.Start();
}

void AsyncAudioCollectionLoader::Release(const void* clip) {
  // A clip that held nothing, or one that leaves others behind, changes nothing.
  if (!_holders.erase(clip) || !_holders.empty()) return;
  _hold.Stop();
}

std::shared_ptr<const engine::AudioClip> AsyncAudioCollectionLoader::Get(const std::string& clipName) const {
  auto it = _clips.find(clipName);
  return it == _clips.end() ? nullptr : it->second;
}

void AsyncAudioCollectionLoader::Decode(const BundleArchive& archive) {
  if (_loaded) return;
  try {
    const auto type = BundleResourceTypeEx::ToType(_path.ResourceType());
    if (type == AssetType::AudioCollection) {
      AsyncAudioCollection collection;
      for (const auto& entry : archive.Entries()) {
        if (!BundleResourceTypeEx::Holds(type, entry)) continue;
        // The file's name without folder or extension, passed through ToUnderscore, is the key
        // that Get expects.
        auto name = StringEx::ToUnderscore(std::filesystem::path(entry).stem().string());
        collection.Clips.push_back(engine::AudioClip::Decode(name, archive.Read(entry)));
      }
      collection.SortClips();
      // A later clip of the same name replaces an earlier one.
      for (const auto& clip : collection.Clips) {
        if (clip) _clips[clip->Name()] = clip;
      }
      _collection = std::move(collection);
    } else {
      auto entry = archive.Find(_path.FileName(), type);
      if (!entry) return Fail("its bundle does not hold it");
      _clips[_path.Name()] = engine::AudioClip::Decode(_path.Name(), archive.Read(*entry));
    }
  } catch (const Error& error) {
    return Fail(error.what());
  }
  _loaded = true;
  _loadedSignal.Fire();
}

void AsyncAudioCollectionLoader::Fail(const std::string& why) {
  // One warning and one signal per failure; the flag stays up until a Retain finds the hold not
  // holding.
  if (_failed) return;
  _failed = true;
  Log::Warning("[AsyncAudio] - Clip " + _path.Name() + " cannot be played: " + why);
  _failedSignal.Fire();
}

void AsyncAudioCollectionLoader::Stopped() {
  _clips.clear();
  _collection.reset();
  // Remembered before the reset, because a hold that stops before anything was loaded must not
  // announce an unloading. Clips already handed out live on through their shared pointers.
  const bool wasLoaded = _loaded;
  _loaded = false;
  if (wasLoaded) _unloadedSignal.Fire();
}

void AsyncAudioCollectionLoader::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loadedSignal.Subscribe(lifetime, std::move(listener));
}
void AsyncAudioCollectionLoader::SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) {
  _unloadedSignal.Subscribe(lifetime, std::move(listener));
}
void AsyncAudioCollectionLoader::SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener) {
  _failedSignal.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
