/*
 * Switches scene objects and components on or off by a bound boolean, enum name, index or string.
 * Resolve finds the getter and, for binders with cases, collects the BinderCase entries; Bind
 * reads the value before it switches anything, so a getter that throws leaves the objects as they
 * were. The boolean binders share the getter held by BooleanBinder, so a Resolve override there
 * has to call the base one or Value has nothing to read.
 */
#include "ui/binders/scene_object_binders.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {
namespace {

using engine::Handle;
using engine::SceneObject;

// Tests the reference itself, so callers can pass optional objects directly.
void Show(const Handle<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void BooleanBinder::Describe(engine::Members<BooleanBinder>& members) { members.Base<Binder>(); }

void BooleanBinder::Resolve() { _get = FindGetter<bool>(true); }

bool BooleanBinder::Value() const { return Found(_get, *this)(); }

void SceneObjectBooleanBinder::Describe(engine::Members<SceneObjectBooleanBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("trueObject", &SceneObjectBooleanBinder::trueObject)
      .Field("falseObject", &SceneObjectBooleanBinder::falseObject)
      .Property("disableObjectsOnCreate", &SceneObjectBooleanBinder::disableObjectsOnCreate);
}

void SceneObjectBooleanBinder::Resolve() {
  // Hiding comes before the getter lookup, so the objects are already hidden whatever the lookup
  // does.
  if (disableObjectsOnCreate) {
    Show(trueObject, false);
    Show(falseObject, false);
  }
  BooleanBinder::Resolve();
}

void SceneObjectBooleanBinder::Bind(bool) {
  // Value calls the getter each time, so one reading is kept for both objects and they cannot
  // disagree. If both references name the same object, the second call decides and it is shown
  // when the value is false.
  bool value = Value();
  Show(trueObject, value);
  Show(falseObject, !value);
}

void SceneObjectEnableBinder::Describe(engine::Members<SceneObjectEnableBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("sceneObject", &SceneObjectEnableBinder::sceneObject)
      .Property("revert", &SceneObjectEnableBinder::revert)
      .Property("disableObjectsOnCreate", &SceneObjectEnableBinder::disableObjectsOnCreate);
}

void SceneObjectEnableBinder::Resolve() {
  if (disableObjectsOnCreate) Show(sceneObject, false);
  BooleanBinder::Resolve();
}

void SceneObjectEnableBinder::Bind(bool) {
  bool value = Inverted(Value(), revert);
  Show(sceneObject, value);
}

void SceneObjectsBooleanBinder::Describe(engine::Members<SceneObjectsBooleanBinder>& members) {
  members.Base<BooleanBinder>().Property("disableObjectsOnCreate", &SceneObjectsBooleanBinder::disableObjectsOnCreate);
}

void SceneObjectsBooleanBinder::Resolve() {
  // The cases must be collected before the hiding below, which walks them.
  _cases = BinderCase::Of(*this);
  if (disableObjectsOnCreate) {
    for (const auto& entry : _cases) Show(entry->target, false);
  }
  BooleanBinder::Resolve();
}

void SceneObjectsBooleanBinder::Bind(bool) {
  bool value = Value();
  for (const auto& entry : _cases) {
    if (!entry) continue;
    // The text is matched exactly. A case valued "True" or "yes" matches neither line, and its
    // target keeps whatever state it had.
    if (entry->value == "true") Show(entry->target, value);
    if (entry->value == "false") Show(entry->target, !value);
  }
}

void BehaviourEnabledBooleanBinder::Describe(engine::Members<BehaviourEnabledBooleanBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("trueBehaviour", &BehaviourEnabledBooleanBinder::trueBehaviour)
      .Field("falseBehaviour", &BehaviourEnabledBooleanBinder::falseBehaviour);
}

// The getter comes from the inherited Resolve. Only the components are switched; the objects that
// carry them stay active.
void BehaviourEnabledBooleanBinder::Bind(bool) {
  bool value = Value();
  if (trueBehaviour) trueBehaviour->SetEnabled(value);
  if (falseBehaviour) falseBehaviour->SetEnabled(!value);
}

void SceneObjectEnumBinder::Describe(engine::Members<SceneObjectEnumBinder>& members) { members.Base<Binder>(); }

void SceneObjectEnumBinder::Resolve() {
  _cases = BinderCase::Of(*this);
  _get = FindEnumGetter(true);
}

void SceneObjectEnumBinder::Bind(bool) {
  std::optional<std::string> name = Found(_get, *this)();
  // Hiding is a separate pass so that cases can share a target. With cases A and B both pointing
  // at X and the value A, a single pass would show X at A and hide it again at B.
  for (const auto& entry : _cases) {
    if (entry) Show(entry->target, false);
  }
  for (const auto& entry : _cases) {
    // A getter that yields no name matches no case, so every target stays hidden.
    if (entry && name && entry->value == *name) Show(entry->target, true);
  }
}

void SceneObjectStateBinder::Describe(engine::Members<SceneObjectStateBinder>& members) { members.Base<Binder>(); }

void SceneObjectStateBinder::Resolve() {
  _cases = BinderCase::Of(*this);
  _get = FindGetter<int32_t>(true);
}

void SceneObjectStateBinder::Bind(bool) {
  int32_t index = Found(_get, *this)();
  // The sign is tested before the cast, as -1 would turn into a huge size_t. With three cases, 0
  // to 2 choose one and 3 chooses none.
  const bool inRange = index >= 0 && static_cast<size_t>(index) < _cases.size();
  // Points into _cases, or is null when the index is out of range or the entry is empty; with null
  // the loop below hides all targets.
  const auto* chosen =
      inRange && _cases[static_cast<size_t>(index)] ? &_cases[static_cast<size_t>(index)]->target : nullptr;
  // What shows already stays shown: hidden and shown again, it would lay out anew and lose its routines.
  for (const auto& entry : _cases) {
    // Targets are compared, not indices, so another case that shares the chosen target does not
    // hide it. The ActiveSelf test leaves out objects that are already hidden.
    if (entry && entry->target && (!chosen || entry->target != *chosen) && entry->target->ActiveSelf())
      entry->target->SetActive(false);
  }
  if (chosen && *chosen) (*chosen)->SetActive(true);
}

void SceneObjectStringBinder::Describe(engine::Members<SceneObjectStringBinder>& members) {
  members.Base<Binder>()
      .Field("equals", &SceneObjectStringBinder::equals)
      .Field("notEquals", &SceneObjectStringBinder::notEquals)
      .Property("comparison", &SceneObjectStringBinder::comparison);
}

void SceneObjectStringBinder::Resolve() { _get = FindGetter<std::string>(true); }

void SceneObjectStringBinder::Bind(bool) {
  // The comparison is exact and case-sensitive: "Open" does not equal "open".
  bool same = Found(_get, *this)() == comparison;
  Show(equals, same);
  Show(notEquals, !same);
}

void StringEqualBinder::Describe(engine::Members<StringEqualBinder>& members) { members.Base<Binder>(); }

void StringEqualBinder::Resolve() {
  _cases = BinderCase::Of(*this);
  _get = FindGetter<std::string>(true);
}

void StringEqualBinder::Bind(bool) {
  std::string value = Found(_get, *this)();
  // Holds the target of the last match so far and stays empty until there is one, which makes the
  // Show at the end of each turn do nothing.
  Handle<SceneObject> latest;
  for (const auto& entry : _cases) {
    if (!entry) continue;
    if (entry->value == value) {
      latest = entry->target;
    } else {
      Show(entry->target, false);
    }
    // Repeated after each entry because a later case may share the matched target and have just
    // hidden it: with a and b both on X and the value a, X is hidden at b and shown again here.
    Show(latest, true);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectEnableBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectsBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::BehaviourEnabledBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectEnumBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectStateBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SceneObjectStringBinder)
ORBISK_REGISTER_COMPONENT(orbisk::StringEqualBinder)
