#include "ui/binding/periodic_rebinder.h"

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "ui/binders/animator_binders.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {
namespace {

double GameTime() { return engine::Stage::Current().Clock().Time(); }

// Whether a binder under the element is refreshed with it: not a list or an animator's trigger, which a rebind would
// replay, and not one that reads a view-model placed below the element.
bool RefreshedWith(Binder& binder, const engine::SceneObject& element) {
  if (dynamic_cast<CollectionBinder*>(&binder) || dynamic_cast<AnimatorBinder*>(&binder) ||
      dynamic_cast<AnimationEnumBinder*>(&binder)) {
    return false;
  }
  const engine::Component* model = binder.target.Get();
  return !model || !model->Object().IsChildOf(element);
}

void TakeBinders(const engine::SceneObject& object, std::vector<engine::Handle<Binder>>& into,
                 const engine::SceneObject* under) {
  for (auto& binder : object.GetComponents<Binder>()) {
    if (!under || RefreshedWith(*binder, *under)) into.push_back(binder);
  }
}

// The binders below `object`, but those of `skip` and of hidden objects (their binders bind as they show).
void TakeBindersBelow(const engine::SceneObject& object, const engine::SceneObject& element,
                      const engine::SceneObject& skip, std::vector<engine::Handle<Binder>>& into) {
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::SceneObject& child = object.ChildAt(i);
    if (&child == &skip || !child.ActiveSelf()) continue;
    TakeBinders(child, into, &element);
    TakeBindersBelow(child, element, skip, into);
  }
}

}  // namespace

void PeriodicRebinder::Describe(engine::Members<PeriodicRebinder>& members) {
  members.Property("periodSeconds", &PeriodicRebinder::periodSeconds);
}

void PeriodicRebinder::OnCreated() { Gather(); }

void PeriodicRebinder::Gather() {
  const auto parent = Object().Parent();
  const engine::SceneObject& element = parent ? *parent : Object();
  _gathered = element.LiveVersionBelow();
  _binders.clear();
  // The element's and its own binders are taken whatever they read.
  TakeBinders(Object(), _binders, nullptr);
  if (parent) TakeBinders(element, _binders, nullptr);
  TakeBindersBelow(element, element, Object(), _binders);
}

void PeriodicRebinder::OnEnabled() { _timer = GameTime(); }

void PeriodicRebinder::OnUpdate() {
  if (GameTime() - _timer >= periodSeconds) {
    _timer = periodSeconds > 0 ? _timer + periodSeconds : GameTime();
    const auto parent = Object().Parent();
    if ((parent ? *parent : Object()).LiveVersionBelow() != _gathered) Gather();
    for (auto& binder : _binders) {
      if (binder) binder->Rebind();
    }
  }
  // The loop sleeps while nothing changes: the next period asks for its frame, also after a rebind that changed
  // nothing on the screen.
  const double scale = Stage().Clock().TimeScale();
  if (periodSeconds > 0 && scale > 0) Stage().WakeIn((periodSeconds - (GameTime() - _timer)) / scale);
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
