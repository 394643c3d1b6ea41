// PeriodicRebinder: rebinds, once every period of game time, the binders that no raise reaches: a countdown whose
// view-model does not tick. Written inside the element it refreshes (<Label text="{TimerText}"><PeriodicRebinder
// periodSeconds="1"/></Label>), it takes the binders of that element and of its own object, once, when created.
//
// Periods follow one another without drift; after a stall it rebinds once a frame until it has caught up. While it
// is disabled or hidden nothing is rebound, and enabling it starts a new period.
//
// Int32BinderRebindBinder: rebinds another binder whenever an integer member changes, checked at its own binds and
// once a frame: a list's count that no raise reaches. It starts from 0, so a first value of 0 refreshes nothing.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ui/binding/binder.h"

namespace orbisk {

class PeriodicRebinder : public engine::Component {
 public:
  static void Describe(engine::Members<PeriodicRebinder>& members);

  // In seconds of game time; 0 or less rebinds every frame.
  float periodSeconds = 1;

  size_t BinderCount() const noexcept { return _binders.size(); }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  double _timer = 0;
  std::vector<engine::Handle<Binder>> _binders;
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
