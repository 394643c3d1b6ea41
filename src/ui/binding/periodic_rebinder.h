// PeriodicRebinder: rebinds, once every period of game time, the binders that no raise reaches: a countdown whose
// view-model does not tick. Written inside the element it refreshes (<Label text="{TimerText}"><PeriodicRebinder
// periodSeconds="1"/></Label>), it rebinds the binders of that element, of its own object and of what lies under the
// element: written at a window's root, it refreshes every countdown of the window. Under the element it leaves out
// what reads a view-model placed below the element (a row of a list, which carries its own), what is hidden (it
// binds as it shows), and the binders a rebind would replay: lists and animator triggers. What lies under
// the element is gathered again when something there comes, goes, shows or hides.
//
// Periods follow one another without drift; after a stall it rebinds once a frame until it has caught up. While it
// is disabled or hidden nothing is rebound, and enabling it starts a new period. While the element lies wholly outside
// a mask or a clip above it (a row scrolled out of its list's view) nothing is rebound and no frame is asked for; the
// first frame that finds it back in view rebinds it, also when the view comes to it after the frame's updates (a
// scroll view's coast moves its content late in the frame): it looks again once the late updates are done, before
// the frame is drawn.
//
// Int32BinderRebindBinder: rebinds another binder whenever an integer member changes, checked at its own binds and
// once a frame: a list's count that no raise reaches. It starts from 0, so a first value of 0 refreshes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/lifetime.h"

#include "engine/scene/component.h"
#include "ui/binding/binder.h"

namespace orbisk {

class PeriodicRebinder : public engine::Component {
 public:
  static void Describe(engine::Members<PeriodicRebinder>& members);

  // In seconds of game time; 0 or less rebinds every frame.
  float periodSeconds = 1;

  // The binders it rebinds, as of the last gathering.
  size_t BinderCount() const noexcept { return _binders.size(); }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  void Gather();
  const engine::SceneObject& Element() const;
  void RebindShown();
  // While a rebind is owed: a look after the frame's late updates, where the view may have come to the element.
  void WatchAfterLateUpdates();
  void StopWatching();

  double _timer = 0;
  // A period came while the element was out of its view: it is rebound as it comes back.
  bool _owed = false;
  std::optional<LifetimeDefinition> _watch;
  std::vector<engine::Handle<Binder>> _binders;
  // The element's count of what is live under it when the binders were gathered.
  uint64_t _gathered = 0;
};

class Int32BinderRebindBinder : public Binder {
 public:
  static void Describe(engine::Members<Int32BinderRebindBinder>& members);
  engine::Handle<Binder> binder;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  void OnUpdate() override;

 private:
  std::function<int32_t()> _get;
  int32_t _data = 0;
};

}  // namespace orbisk
