/*
 * Passes ownership of a group of bundles on to the bundles themselves: Retain gives them this
 * object as their owner, and Release takes it back once the last owner has left. The loaded signal
 * fires from Retain, at once when the whole graph is ready, else through subscriptions that last
 * until that final Release.
 */
#include "assets/bundles/async_bundle_dependency.h"

#include "assets/bundles/async_bundle.h"

namespace orbisk::assets {

AsyncBundleDependency::AsyncBundleDependency(const Lifetime& lifetime, std::string name)
    : _lifetime(lifetime), _name(std::move(name)), _loaded(lifetime) {}

bool AsyncBundleDependency::IsLoaded() const {
  std::set<const AsyncBundleDependency*> visited;
  return IsLoaded(visited);
}

bool AsyncBundleDependency::IsLoaded(std::set<const AsyncBundleDependency*>& visited) const {
  // A set already on the walk is judged by the caller that reached it first.
  if (!visited.insert(this).second) return true;
  for (const AsyncBundle* bundle : _bundles) {
    // A loader can finish as loaded with no archive, so the archive is tested too.
    if (!bundle->IsLoaded() || !bundle->Bundle() || !bundle->Dependencies().IsLoaded(visited)) return false;
  }
  return true;
}

void AsyncBundleDependency::Retain(const void* owner) {
  if (!_owners.insert(owner).second) return;
  for (AsyncBundle* bundle : _bundles) bundle->Retain(this);
  if (IsLoaded()) {
    _loaded.Fire();
    return;
  }
  if (_waiting) return;
  _waiting.emplace(Lifetimes::Define(_lifetime, _name));
  for (AsyncBundle* bundle : _bundles) {
    // Every completion tests the whole set again: with three bundles pending, the first two
    // completions find it unfinished and fire nothing.
    bundle->SubscribeOnLoaded(_waiting->Lifetime(), [this] {
      if (IsLoaded()) _loaded.Fire();
    });
  }
}

void AsyncBundleDependency::Release(const void* owner) {
  if (!_owners.erase(owner) || !_owners.empty()) return;
  if (_waiting) {
    // The member is emptied before Terminate, so code run by the termination already sees no wait
    // in progress.
    auto waiting = std::move(*_waiting);
    _waiting.reset();
    waiting.Terminate();
  }
  for (AsyncBundle* bundle : _bundles) bundle->Release(this);
}

void AsyncBundleDependency::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loaded.Subscribe(lifetime, std::move(listener));
}

KeepHandle AsyncBundleDependency::KeepInstance(const void* value) {
  // A cycle in a manifest's dependencies ends the walk where it comes back.
  thread_local std::set<const AsyncBundleDependency*> walking;
  if (!walking.insert(this).second) return {};
  auto keeps = std::make_shared<std::vector<KeepHandle>>();
  keeps->reserve(_bundles.size());
  try {
    for (AsyncBundle* bundle : _bundles) keeps->push_back(bundle->KeepInstance(value));
  } catch (...) {
    walking.erase(this);
    throw;
  }
  walking.erase(this);
  // std::function needs a copyable callable and KeepHandle only moves, hence the shared vector.
  return KeepHandle([keeps] { keeps->clear(); });
}

}  // namespace orbisk::assets
