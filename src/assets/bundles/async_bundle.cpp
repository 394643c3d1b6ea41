/*
 * Counts a bundle's owners and drives its load through a chain of loaders until one delivers an
 * archive or the chain runs out. A new owner's Retain leads through Load, StartLoader and
 * LoaderCompleted to Completed, which announces the bundle once its dependencies are loaded too.
 * Unload undoes this from whatever stage was reached. The load scope bounds the subscriptions of
 * one load, and its absence marks the load as given up.
 */
#include "assets/bundles/async_bundle.h"

#include <utility>

namespace orbisk::assets {

AsyncBundle::AsyncBundle(const Lifetime& lifetime, const BundleSources& sources, const IUriBundle& bundle)
    : _lifetime(lifetime),
      _sources(sources),
      _bundle(bundle.Name(), bundle.Hash(), bundle.Uri()),
      _dependencies(lifetime, bundle.Name()),
      _loadedSignal(lifetime),
      _unloadedSignal(lifetime),
      _failedSignal(lifetime) {
  // The action uses this object, which must therefore still exist when the lifetime ends.
  _lifetime.AddAction([this] { Unload(); });
}

void AsyncBundle::Retain(const void* owner) {
  // An owner counts once however often it retains, so a single Release gives it back.
  if (!_owners.insert(owner).second) return;
  _dependencies.Retain(this);
  if (_state == AsyncBundleState::Release && !_loader.loaded && !_loader.loading && !_loader.error) Load();
}

void AsyncBundle::Release(const void* owner) {
  // A Release by an unknown owner stops here, even when no owners are left.
  if (!_owners.erase(owner) || !_owners.empty()) return;
  Unload();
  _dependencies.Release(this);
}

void AsyncBundle::Load() {
  if (_lifetime.IsTerminated()) return;
  _state = AsyncBundleState::Retain;
  _loadScope.emplace(Lifetimes::Define(_lifetime, _bundle.Name()));
  _loader.loading = true;
  if (!_loader.current) _loader.current = MakeBundleLoader(_lifetime, _sources, _bundle.Name(), _bundle.Uri());
  StartLoader();
}

void AsyncBundle::StartLoader() {
  _loader.completionScope.emplace(Lifetimes::Define(_loadScope->Lifetime()));
  // Subscribed before Load, so that a loader completing within that call is still heard.
  _loader.current->SubscribeOnComplete(_loader.completionScope->Lifetime(),
                                       [this](IAsyncBundleLoader& loader) { LoaderCompleted(loader); });
  _loader.current->Load(_bundle.Uri(), _bundle.Hash());
}

void AsyncBundle::LoaderCompleted(IAsyncBundleLoader& loader) {
  // A load given up by Unload has no scope left, and completes nothing.
  if (!_loadScope) return;
  _loader.loading = false;
  if (!loader.Bundle() && loader.Next) {
    // The old loader's subscription ends before its successor is made, so only the current loader
    // can report.
    std::exchange(_loader.completionScope, std::nullopt)->Terminate();
    // This may destroy the loader that `loader` refers to, so it must not be used afterwards.
    _loader.current = loader.Next();
    _loader.loading = true;
    StartLoader();
    return;
  }
  Completed(loader.Bundle());
}

void AsyncBundle::Completed(std::shared_ptr<BundleArchive> archive) {
  // Set on failure as well: it means that the load has ended, which is why readiness also asks for
  // the archive.
  _loader.loaded = true;
  _loader.error = archive == nullptr;
  _archive = std::move(archive);
  if (_loader.error) {
    _failedSignal.Fire();
    return;
  }
  if (_dependencies.IsLoaded()) {
    _loadedSignal.Fire();
    return;
  }
  // Bound to the load scope, so an Unload during the wait cancels it.
  _dependencies.SubscribeOnLoaded(_loadScope->Lifetime(), [this] {
    if (_loader.loaded && _archive) _loadedSignal.Fire();
  });
}

KeepHandle AsyncBundle::KeepInstance(const void* value) {
  // A multiset, so a value kept twice holds until both handles are disposed.
  _kept.insert(value);
  auto dependencies = std::make_shared<KeepHandle>(_dependencies.KeepInstance(value));
  return KeepHandle([this, value, dependencies, alive = std::weak_ptr<bool>(_alive)] {
    if (alive.expired()) return;
    // Erasing by iterator removes one entry; erasing by value would drop the other keeps of the
    // same value too.
    if (auto found = _kept.find(value); found != _kept.end()) _kept.erase(found);
    dependencies->Dispose();
  });
}

bool AsyncBundle::IsReady() const { return _loader.loaded && _archive && _dependencies.IsLoaded(); }

void AsyncBundle::Unload() {
  if (_state != AsyncBundleState::Retain || !_loadScope) return;
  _state = AsyncBundleState::Release;
  // The scope leaves the member before the loader is told and the scope ends, so a callback from
  // either finds no load in progress and a nested Unload returns at once.
  auto scope = std::move(*_loadScope);
  _loadScope.reset();
  // Read before the flags and archive are cleared: a failed or unfinished load is undone without
  // the unloaded signal.
  const bool wasLoaded = _loader.loaded && _archive;
  _loader.loading = _loader.loaded = _loader.error = false;
  _archive.reset();
  _loader.completionScope.reset();
  // The loader receives true only when no instance is kept.
  if (auto loader = std::exchange(_loader.current, nullptr)) loader->Unload(UnloadInstances());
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

// Fires once the whole chain has come back empty, not for each loader that fails.
void AsyncBundle::SubscribeOnFailed(const Lifetime& lifetime, std::function<void()> listener) {
  _failedSignal.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
