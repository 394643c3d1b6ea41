/*
 * Ties a bundle's retention to a scope: Start waits for the path if need be, Hold opens the scope,
 * subscribes and retains, and ending the scope releases the bundle.
 */
#include "assets/bundles/bundle_resource_hold.h"

namespace orbisk::assets {

BundleResourceHold::BundleResourceHold(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles,
                                       Handlers handlers)
    : _lifetime(lifetime), _path(path), _bundles(bundles), _handlers(std::move(handlers)) {}

void BundleResourceHold::Start() {
  if (_path.IsReady()) return Hold();
  if (_waitingForPath) return;
  _waitingForPath = true;
  _path.SubscribeOnReady(_lifetime, [this] {
    _waitingForPath = false;
    // The wait goes on through a Stop, so the owner is asked again.
    if (_handlers.wanted()) Hold();
  });
}

void BundleResourceHold::Hold() {
  if (_scope) return;
  if (!_path.Exists() || !_path.Bundle()) return _handlers.failed("the manifest does not list it");
  _scope.emplace(Lifetimes::Define(_lifetime, _path.Name()));
  const Lifetime scope = _scope->Lifetime();
  AsyncBundle& bundle = _bundles.Get(*_path.Bundle());
  bundle.SubscribeOnLoaded(scope, [this, &bundle] {
    if (bundle.Bundle()) _handlers.loaded(*bundle.Bundle());
  });
  bundle.SubscribeOnUnloaded(scope, [this] { Stop(); });
  bundle.SubscribeOnFailed(scope, [this] { _handlers.failed("its bundle did not load"); });
  scope.AddAction([this, &bundle] { bundle.Release(this); });
  bundle.Retain(this);
  if (bundle.IsReady()) _handlers.loaded(*bundle.Bundle());
}

void BundleResourceHold::Stop() {
  if (!_scope) return;
  // The scope is moved out before it is ended, so if the Release it triggers unloads the bundle, a
  // nested Stop returns at once and `stopped` runs once.
  auto scope = std::move(*_scope);
  _scope.reset();
  scope.Terminate();
  _handlers.stopped();
}

}  // namespace orbisk::assets
