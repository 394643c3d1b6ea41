#include "assets/bundles/async_bundle.h"

namespace orbisk::assets {

AsyncBundle::AsyncBundle(const Lifetime& lifetime, const BundleSources& sources, const UriBundle& bundle)
    : _lifetime(lifetime),
      _sources(sources),
      _bundle{bundle.Name, bundle.Hash, bundle.Uri, {}},
      _dependencies(lifetime, bundle.Name),
      _loadedSignal(lifetime),
      _unloadedSignal(lifetime),
      _failedSignal(lifetime) {
  _lifetime.AddAction([this] { Unload(); });
}

void AsyncBundle::Retain(const void* owner) {
  if (!_owners.insert(owner).second) return;
  _dependencies.Retain(this);
  if (!_loadScope) Load();
}

void AsyncBundle::Release(const void* owner) {
  if (!_owners.erase(owner) || !_owners.empty()) return;
  Unload();
  _dependencies.Release(this);
}

void AsyncBundle::Load() {
  if (_lifetime.IsTerminated()) return;
  _loadScope.emplace(Lifetimes::Define(_lifetime, _bundle.Name));
  _loading = true;
  _progress = BundleLoader::Load(_sources, _loadScope->Lifetime(), _bundle,
                                 [this](std::shared_ptr<BundleArchive> archive) { Completed(std::move(archive)); });
}

void AsyncBundle::Completed(std::shared_ptr<BundleArchive> archive) {
  // A load given up by Unload has no scope left, and completes nothing.
  if (!_loadScope) return;
  _loading = false;
  _loaded = true;
  _error = archive == nullptr;
  _archive = std::move(archive);
  if (_error) {
    _failedSignal.Fire();
    return;
  }
  if (_dependencies.IsLoaded()) {
    _loadedSignal.Fire();
    return;
  }
  _dependencies.SubscribeOnLoaded(_loadScope->Lifetime(), [this] {
    if (_loaded && _archive) _loadedSignal.Fire();
  });
}

KeepHandle AsyncBundle::KeepInstance(const void* value) {
  _kept.insert(value);
  auto dependencies = std::make_shared<KeepHandle>(_dependencies.KeepInstance(value));
  return KeepHandle([this, value, dependencies, alive = std::weak_ptr<bool>(_alive)] {
    if (alive.expired()) return;
    if (auto found = _kept.find(value); found != _kept.end()) _kept.erase(found);
    dependencies->Dispose();
  });
}

bool AsyncBundle::IsReady() const { return _loaded && _archive && _dependencies.IsLoaded(); }

void AsyncBundle::Unload() {
  if (!_loadScope) return;
  auto scope = std::move(*_loadScope);
  _loadScope.reset();
  const bool wasLoaded = _loaded && _archive;
  _loading = _loaded = _error = false;
  _archive.reset();
  _progress.reset();
  scope.Terminate();
  if (wasLoaded && !_lifetime.IsTerminated()) _unloadedSignal.Fire();
}

void AsyncBundle::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loadedSignal.Subscribe(lifetime, std::move(listener));
}

void AsyncBundle::SubscribeOnUnloaded(const Lifetime& lifetime, std::function<void()> listener) {
  _unloadedSignal.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets

namespace orbisk::assets {

void AsyncBundle::SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener) {
  _failedSignal.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
