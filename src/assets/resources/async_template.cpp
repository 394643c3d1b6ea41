/*
 * Loads a template while it has owners and turns it into a pool of instances. The first Retain
 * opens a load scope; once the path is ready, Load takes the XML from the bundle or turns to the
 * built-in library, and both ways lead to Made. When the last owner leaves, Unload ends the scope,
 * and with it the subscriptions, the routine and the hold on the bundle.
 */
#include "assets/resources/async_template.h"

#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template_instantiator.h"

namespace orbisk::assets {
namespace {

// Only goes up: with two templates made and one destroyed it still reads 2.
int g_templatesMade = 0;

}  // namespace

int AsyncTemplate::InstanceCount() noexcept { return g_templatesMade; }

AsyncTemplate::AsyncTemplate(const Lifetime& lifetime, IResourcePath& path, AsyncBundleManager& bundles,
                             engine::TemplateLibrary& library, engine::IRoutineProvider& routines,
                             engine::Handle<engine::SceneObject> holder)
    : _lifetime(lifetime),
      _path(path),
      _bundles(bundles),
      _library(library),
      _routines(routines),
      _holder(std::move(holder)),
      _instanceId(++g_templatesMade),
      _ready(lifetime),
      _loaded(lifetime),
      _unload(lifetime) {
  _lifetime.AddAction([this, alive = std::weak_ptr<bool>(_alive)] {
    if (!alive.expired()) _keep.Dispose();
  });
}

void AsyncTemplate::Retain(const void* owner) {
  // An owner counts once however often it retains. A pool kept from an earlier load is reused, and
  // a load under way is not started twice.
  if (!_owners.insert(owner).second || _pool || _loadScope) return;
  _loadScope.emplace(Lifetimes::Define(_lifetime, _path.Name()));
  _path.SubscribeOnReady(_loadScope->Lifetime(), [this] {
    if (!_owners.empty()) Load();
  });
}

// Waiting a frame keeps the template from becoming ready inside the Retain that asked for it; if
// the scope ends before then, the routine is stopped.
engine::Routine LoadBuiltIn(AsyncTemplate& self) {
  co_await engine::NextFrame{};
  try {
    self.Made(self._library.Load(self._path.Name()));
  } catch (const Error& error) {
    Log::Error("[AsyncTemplate] - Template " + self._path.Name() + " does not load: " + error.what());
  }
}

void AsyncTemplate::Load() {
  // Only a template still wanted loads: Unload ends the scope.
  if (!_loadScope) return;
  const Lifetime scope = _loadScope->Lifetime();
  if (!_path.Exists() || !_path.Bundle()) {
    auto routine = _routines.StartRoutine(LoadBuiltIn(*this));
    scope.AddAction([routine] { routine.Stop(); });
    return;
  }
  AsyncBundle& bundle = _bundles.Get(*_path.Bundle());
  _bundle = &bundle;
  if (!_unloadInstances && !_keep) _keep = bundle.KeepInstance(this);
  // Can be reached from the loaded signal and from the check at the end of Load; after a
  // successful call the next finds _pool set and returns.
  const auto takeOut = [this, &bundle] {
    if (_pool || !bundle.Bundle()) return;
    auto entry = bundle.Bundle()->Find(_path.FileName());
    if (!entry) {
      Log::Error("[AsyncTemplate] - Bundle " + bundle.Name() + " holds no template " + _path.FileName());
      return;
    }
    auto bytes = bundle.Bundle()->Read(*entry);
    TakeOut(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  };
  bundle.SubscribeOnLoaded(scope, takeOut);
  bundle.SubscribeOnUnloaded(scope, [this] {
    if (!_releaseBundleOnReady) Unload();
  });
  // _bundleHeld pairs each Retain with one Release: a bundle let go early is not released again
  // here.
  scope.AddAction([this, &bundle] {
    if (_bundleHeld) bundle.Release(this);
    _bundleHeld = false;
    _bundle = nullptr;
  });
  // Set before Retain, so that a template taken out during that call can already release the
  // bundle in TakeOut.
  _bundleHeld = true;
  bundle.Retain(this);
  if (bundle.IsReady()) takeOut();
}

void AsyncTemplate::TakeOut(const std::string& xml) {
  try {
    _library.AddSource(_path.Name(), xml);
    Made(_library.Load(_path.Name()));
  } catch (const Error& error) {
    Log::Error("[AsyncTemplate] - Template " + _path.Name() + " does not load: " + error.what());
    return;
  }
  if (_releaseBundleOnReady && _bundle && _bundleHeld) {
    _bundleHeld = false;
    _bundle->Release(this);
  }
}

void AsyncTemplate::Made(const std::shared_ptr<const engine::TemplateDescription>& description) {
  auto instance = engine::TemplateInstantiator::Instantiate(*description, _holder);
  _template = instance.root;
  _template->AddComponent<TemplateRoot>();
  _pool = std::make_shared<TemplatePoolInstances>(_template->GetComponent<TemplateRoot>());
  _loaded.Fire();
  _ready.Fire();
}

void AsyncTemplate::Release(const void* owner) {
  if (!_owners.erase(owner) || !_owners.empty() || DoNotUnload) return;
  Unload();
}

void AsyncTemplate::Unload() {
  if (!_loadScope) return;
  // Emptied first, so that a call back into Unload from a listener or the bundle returns at once.
  // The scope ends last, so the bundle goes after the unload listeners have run.
  auto scope = std::move(*_loadScope);
  _loadScope.reset();
  if (_pool) {
    if (_unloadInstances) CollectPooled();
    _unload.Fire();
  }
  if (_unloadInstances) DropTemplate();
  scope.Terminate();
}

// Unload returns early for a template kept without a scope, so the pool and template object are
// dropped here as well.
void AsyncTemplate::ForceUnload() {
  _keep.Dispose();
  Unload();
  CollectPooled();
  DropTemplate();
}

void AsyncTemplate::CollectPooled() {
  if (_pool) _pool->Collect();
}

// The instances in use live on; only the template object goes.
void AsyncTemplate::DropTemplate() {
  _pool.reset();
  if (_template) _template->Destroy();
  _template = {};
}

void AsyncTemplate::SetUnloadInstances(bool value) {
  _unloadInstances = value;
  if (!_bundle) return;
  if (value) {
    _keep.Dispose();
  } else if (!_keep) {
    _keep = _bundle->KeepInstance(this);
  }
}

void AsyncTemplate::SetReleaseBundleOnReady(bool value) {
  _releaseBundleOnReady = value;
  if (!_bundle) return;
  if (value && _pool && _bundleHeld) {
    _bundleHeld = false;
    _bundle->Release(this);
  } else if (!value && !_bundleHeld) {
    _bundleHeld = true;
    _bundle->Retain(this);
  }
}

void AsyncTemplate::SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> listener) {
  _loaded.Subscribe(lifetime, std::move(listener));
}

void AsyncTemplate::OnReady(const Lifetime& lifetime, std::function<void()> listener) {
  // When ready, the listener runs once and is not subscribed, so a later reload does not reach it.
  if (_pool) return listener();
  _ready.Subscribe(lifetime, std::move(listener));
}

void AsyncTemplate::SubscribeOnUnload(const Lifetime& lifetime, std::function<void()> listener) {
  _unload.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk::assets
