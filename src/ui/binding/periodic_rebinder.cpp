#include "ui/binding/periodic_rebinder.h"

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

double GameTime() { return engine::Stage::Current().Clock().Time(); }

}  // namespace

void PeriodicRebinder::Describe(engine::Members<PeriodicRebinder>& members) {
  members.Property("periodSeconds", &PeriodicRebinder::periodSeconds);
}

void PeriodicRebinder::OnCreated() {
  _binders = Object().GetComponents<Binder>();
  if (auto parent = Object().Parent()) {
    for (auto& binder : parent->GetComponents<Binder>()) _binders.push_back(binder);
  }
}

void PeriodicRebinder::OnEnabled() { _timer = GameTime(); }

void PeriodicRebinder::OnUpdate() {
  if (GameTime() - _timer < periodSeconds) {
    // The loop sleeps while nothing changes: the next period asks for its frame.
    const double scale = Stage().Clock().TimeScale();
    if (scale > 0) Stage().WakeIn((periodSeconds - (GameTime() - _timer)) / scale);
    return;
  }
  _timer = periodSeconds > 0 ? _timer + periodSeconds : GameTime();
  for (auto& binder : _binders) {
    if (binder) binder->Rebind();
  }
}

void Int32BinderRebindBinder::Describe(engine::Members<Int32BinderRebindBinder>& members) {
  members.Base<Binder>().Field("binder", &Int32BinderRebindBinder::binder);
}

void Int32BinderRebindBinder::Resolve() { _get = FindGetter<int32_t>(true); }

void Int32BinderRebindBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  const int32_t value = _get();
  if (value == _data) return;
  _data = value;
  if (binder) binder->Rebind();
}

// The frame's check is no bind of the base: an error is logged by the frame loop, and tried again next frame.
void Int32BinderRebindBinder::OnUpdate() { Bind(false); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PeriodicRebinder)
ORBISK_REGISTER_COMPONENT(orbisk::Int32BinderRebindBinder)
