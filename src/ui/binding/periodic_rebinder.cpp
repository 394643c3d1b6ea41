#include "ui/binding/periodic_rebinder.h"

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
  if (GameTime() - _timer < periodSeconds) return;
  _timer = periodSeconds > 0 ? _timer + periodSeconds : GameTime();
  for (auto& binder : _binders) {
    if (binder) binder->Rebind();
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PeriodicRebinder)
