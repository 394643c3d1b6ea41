// The bundles that one bundle needs loaded before it counts as ready. Retaining the set retains each of them;
// it reports loaded once every one of them is loaded and ready in turn. The test walks the dependency graph with a
// visited set, so a cycle in a manifest ends the walk instead of recursing without end.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

class AsyncBundle;

class AsyncBundleDependency {
 public:
  AsyncBundleDependency(const Lifetime& lifetime, std::string name);

  const std::string& Name() const noexcept { return _name; }
  const std::vector<AsyncBundle*>& Bundles() const noexcept { return _bundles; }
  void Add(AsyncBundle& bundle) { _bundles.push_back(&bundle); }

  void Retain(const void* owner);
  void Release(const void* owner);
  bool IsLoaded() const;
  bool IsLoaded(std::set<const AsyncBundleDependency*>& visited) const;
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  size_t RefsCount() const noexcept { return _owners.size(); }

 private:
  Lifetime _lifetime;
  std::string _name;
  std::vector<AsyncBundle*> _bundles;
  std::set<const void*> _owners;
  Signal<> _loaded;
  std::optional<LifetimeDefinition> _waiting;
};

}  // namespace orbisk::assets
