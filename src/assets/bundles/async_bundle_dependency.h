// The bundles that one bundle needs loaded before it counts as ready. Retaining the set retains each of them;
// it reports loaded once every one of them is loaded and ready in turn. The test walks the dependency graph with a
// visited set, so a cycle in a manifest ends the walk instead of recursing without end.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

class AsyncBundle;

// A keep of something loaded from a bundle: while it lasts, what was loaded survives the bundle's unloading.
// Disposing it (or dropping it) gives the keep back, once.
class KeepHandle {
 public:
  KeepHandle() = default;
  explicit KeepHandle(std::function<void()> release) : _release(std::move(release)) {}
  KeepHandle(KeepHandle&& other) noexcept : _release(std::exchange(other._release, {})) {}
  KeepHandle& operator=(KeepHandle&& other) noexcept {
    if (this != &other) {
      Dispose();
      _release = std::exchange(other._release, {});
    }
    return *this;
  }
  KeepHandle(const KeepHandle&) = delete;
  KeepHandle& operator=(const KeepHandle&) = delete;
  ~KeepHandle() { Dispose(); }

  void Dispose() {
    if (auto release = std::exchange(_release, {})) release();
  }
  explicit operator bool() const noexcept { return static_cast<bool>(_release); }

 private:
  std::function<void()> _release;
};

// What is held by owners: its owners and its name.
class IAsyncRefs {
 public:
  virtual ~IAsyncRefs() = default;
  virtual const std::set<const void*>& Refs() const = 0;
  virtual const std::string& Name() const = 0;
};

class AsyncBundleDependency final : public IAsyncRefs {
 public:
  AsyncBundleDependency(const Lifetime& lifetime, std::string name);

  const std::string& Name() const noexcept override { return _name; }
  const std::vector<AsyncBundle*>& Bundles() const noexcept { return _bundles; }
  void Add(AsyncBundle& bundle) { _bundles.push_back(&bundle); }

  void Retain(const void* owner);
  void Release(const void* owner);
  bool IsLoaded() const;
  bool IsLoaded(std::set<const AsyncBundleDependency*>& visited) const;
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener);
  size_t RefsCount() const noexcept { return _owners.size(); }
  const std::set<const void*>& Refs() const noexcept override { return _owners; }
  // One keep of every bundle it lists, all given back together.
  KeepHandle KeepInstance(const void* value);

 private:
  Lifetime _lifetime;
  std::string _name;
  std::vector<AsyncBundle*> _bundles;
  std::set<const void*> _owners;
  Signal<> _loaded;
  std::optional<LifetimeDefinition> _waiting;
};

}  // namespace orbisk::assets
