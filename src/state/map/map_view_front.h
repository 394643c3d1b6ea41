// MapViewFront: the map model's side of the map's view. The view, which lives above the model, implements IMapView
// and attaches itself; the model and the screens reach it only through this front. While no view is attached the
// map shows nothing: Loaded is false and Load and Unload do nothing.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "state/manager_event.h"

namespace orbisk {

class IMapView {
 public:
  virtual ~IMapView() = default;
  virtual bool Loaded() const = 0;
  // Shows the current kingdom; the view calls NotifyLoaded once it is up.
  virtual void Load() = 0;
  virtual void Unload() = 0;
};

class MapViewFront {
 public:
  explicit MapViewFront(const Lifetime& lifetime)
      : _lifetime(lifetime), _onLoaded(lifetime, "Exception while firing event MapViewManager->OnLoaded: {0}") {}

  // The view must live as long as `lifetime`, which ends its attachment.
  void Attach(const Lifetime& lifetime, IMapView& view) {
    lifetime.AddBracket([&] { _view = &view; },
                        [this, &view] {
                          if (_view == &view) _view = nullptr;
                        });
  }
  bool HasView() const noexcept { return _view != nullptr; }
  bool Loaded() const { return _view && _view->Loaded(); }
  void Load() {
    if (_view) _view->Load();
  }
  void Unload() {
    if (_view) _view->Unload();
  }
  void NotifyLoaded() { _onLoaded.Fire(); }
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> action) {
    _onLoaded.Subscribe(lifetime, std::move(action));
  }

 private:
  Lifetime _lifetime;
  IMapView* _view = nullptr;
  ManagerEvent<> _onLoaded;
};

}  // namespace orbisk
