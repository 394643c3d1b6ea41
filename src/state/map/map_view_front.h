// MapViewFront: the map model's side of the map's view. The view, which lives above the model, implements IMapView
// and attaches itself; the model and the screens reach it only through this front. While no view is attached the
// map shows nothing: Loaded is false and Load and Unload do nothing.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "protocol/forward.h"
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

// What opens the screen of a map object; the game's screens implement it and attach it to the front.
class IMapPopupProvider {
 public:
  virtual ~IMapPopupProvider() = default;
  virtual void OpenMapWindow(const KingdomLocation& location) = 0;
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

  // The provider must live as long as `lifetime`, which ends its attachment.
  void AttachPopups(const Lifetime& lifetime, IMapPopupProvider& popups) {
    lifetime.AddBracket([&] { _popups = &popups; },
                        [this, &popups] {
                          if (_popups == &popups) _popups = nullptr;
                        });
  }
  bool HasPopups() const noexcept { return _popups != nullptr; }
  // Nothing opens while no provider is attached.
  void OpenMapWindow(const KingdomLocation& location) {
    if (_popups) _popups->OpenMapWindow(location);
  }
  void SubscribeOnLoaded(const Lifetime& lifetime, std::function<void()> action) {
    _onLoaded.Subscribe(lifetime, std::move(action));
  }

 private:
  Lifetime _lifetime;
  IMapView* _view = nullptr;
  IMapPopupProvider* _popups = nullptr;
  ManagerEvent<> _onLoaded;
};

}  // namespace orbisk
