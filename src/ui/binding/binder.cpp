#include "ui/binding/binder.h"

#include "core/log.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_element.h"
#include "ui/binders/binder_case.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {
namespace {

using engine::ActionInfo;
using engine::ClassInfo;
using engine::Component;
using engine::Handle;
using engine::MemberInfo;
using engine::MemberTarget;
using engine::ValueKind;

bool Fits(const engine::MemberType& type, const std::type_info& wanted) {
  return wanted == typeid(std::any) || *type.type == wanted;
}

// Every read goes through the handle, so a target destroyed later fails the read instead of touching freed memory.
std::function<std::any()> Reading(Handle<Component> owner, std::function<std::any()> read) {
  return [owner = std::move(owner), read = std::move(read)] {
    if (!owner) throw NullReferenceError("The binder's target is gone");
    return read();
  };
}

// A getter from an action; empty when the action cannot serve (the lookup then goes on).
std::function<std::any()> ActionGetter(const ActionInfo& action, void* self, const Handle<Component>& owner,
                                       const std::string& text, engine::SceneObject& own) {
  if (!action.parameter) return Reading(owner, [&action, self] { return action.invoke(self, nullptr); });
  const engine::MemberType& type = *action.parameter;
  std::any argument;
  if (type.Is<Handle<engine::SceneObject>>()) {
    argument = own.Self();
  } else if (type.kind == ValueKind::Enum) {
    auto parsed = type.enumParse(text);
    if (!parsed) throw FormatError("'" + text + "' is no " + type.name + " for " + action.name);
    argument = *parsed;
  } else if (type.kind == ValueKind::Other) {
    return {};
  } else {
    auto parsed = engine::ParseValue(type, text);
    if (!parsed) return {};
    argument = *parsed;
  }
  return Reading(owner, [&action, self, argument] { return action.invoke(self, &argument); });
}

// Whether the object holds binders and nothing else (their cases below them aside): a binder written as an element of
// its own gets an object just to hold it.
bool HoldsOnlyBinders(const engine::SceneObject& object) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    if (!dynamic_cast<const Binder*>(&object.ComponentAt(i))) return false;
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::SceneObject& child = object.ChildAt(i);
    if (child.ChildCount() > 0) return false;
    for (size_t c = 0; c < child.ComponentCount(); ++c) {
      if (!dynamic_cast<const BinderCase*>(&child.ComponentAt(c))) return false;
    }
  }
  return true;
}

}  // namespace

void Binder::Describe(engine::Members<Binder>& members) {
  members.Field("target", &Binder::target)
      .Property("member", &Binder::member)
      .Property("parameter", &Binder::parameter);
}

void Binder::SafeBind(bool init) {
  try {
    Bind(init);
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
}

void Binder::RebindOnPropertyChanged(std::string_view name) {
  if (name == BindableBehaviour::All || name == member) SafeBind(false);
}

std::string Binder::ToString() const {
  std::string text = Object().Name() + "->" + ClassName();
  if (!target) return text;
  return text + " On " + target->Object().Name() + "->" + target->ClassName() + "." + member;
}

std::string Binder::Failure(std::string_view what, std::string_view lead) const {
  std::string owner = target ? target->Object().Name() + "->" + target->ClassName() : std::string("(no target)");
  return std::string(lead) + owner + "." + member + " has no " + std::string(what);
}

std::function<std::any()> Binder::FindGetter(const std::type_info& type, bool required) {
  try {
    if (!target) throw NullReferenceError("The binder has no target");
    MemberTarget found = engine::TargetOfComponent(*target);
    if (!found) throw InvalidOperationError(target->ClassName() + " has no member table");
    for (const ClassInfo::Ancestor& ancestor : found.Class().Lineage()) {
      void* self = ancestor.up(found.Object());
      for (const MemberInfo& property : ancestor.info->Properties()) {
        if (property.name != member || !property.CanRead()) continue;
        if (!Fits(*property.type, type)) {
          throw InvalidCastError(ancestor.info->Name() + "." + member + " is " + property.type->name + ", not " +
                                 engine::ShortTypeName(type));
        }
        _foundType = property.type;
        return Reading(target, [&property, self] { return property.get(self); });
      }
      for (const ActionInfo& action : ancestor.info->Actions()) {
        if (action.name != member || !action.result || !Fits(*action.result, type)) continue;
        if (auto get = ActionGetter(action, self, target, parameter, Object())) {
          _foundType = action.result;
          return get;
        }
      }
    }
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  if (required) {
    Log::Error(Failure("getter"), this);
  } else {
    Log::Message(Failure("getter", "[ABinder] - Property ") + ". Binder get logic will not work.", this);
  }
  return {};
}

std::function<std::optional<std::string>()> Binder::FindEnumGetter(bool required) {
  auto get = FindGetter(typeid(std::any), required);
  if (!get) return {};
  const engine::MemberType* type = _foundType;
  if (!type || type->kind != ValueKind::Enum || !type->enumText) {
    Log::Error(Failure("enum getter") + " (it is " + (type ? type->name : std::string("unknown")) + ")", this);
    return {};
  }
  return [get = std::move(get), type]() -> std::optional<std::string> {
    std::string name = type->enumText(get());
    // An undeclared value is written as its number; a declared name never starts like one.
    if (name.empty() || name[0] == '-' || (name[0] >= '0' && name[0] <= '9')) return std::nullopt;
    return name;
  };
}

std::function<void(const std::any&)> Binder::FindSetter(const std::type_info& type, bool required) {
  if (target) {
    if (MemberTarget found = engine::TargetOfComponent(*target)) {
      for (const ClassInfo::Ancestor& ancestor : found.Class().Lineage()) {
        for (const MemberInfo& property : ancestor.info->Properties()) {
          if (property.name != member || !property.CanWrite() || !Fits(*property.type, type)) continue;
          void* self = ancestor.up(found.Object());
          return [owner = target, &property, self](const std::any& value) {
            if (!owner) throw NullReferenceError("The binder's target is gone");
            property.set(self, value);
          };
        }
      }
    }
  }
  if (required) Log::Error(Failure("setter"), this);
  return {};
}

BindableBehaviour* Binder::Notifier() const { return dynamic_cast<BindableBehaviour*>(target.Get()); }

void Binder::AdoptWhileHidden(BindableBehaviour& owner) {
  if (IsActiveAndEnabled() || !StaysAttachedWhileInactive() || owner.IsAttached(*this)) return;
  if (!target) target = GetComponentInParent<BindableBehaviour>(engine::Inactive::Include);
  if (target.Get() != &owner) return;
  Resolve();
  owner.AttachBinder(*this);
  if (owner.ReadyForBind()) SafeBind(true);
}

void Binder::OnCreated() {
  if (!target) target = GetComponentInParent<BindableBehaviour>(engine::Inactive::Include);
  Resolve();
  // Such an object shows nothing, so it takes neither room nor a gap in its parent's row or column. This comes after
  // the binder found its element, which may be the parent's layout element.
  if (HoldsOnlyBinders(Object())) engine::GetOrAddComponent<engine::ui::LayoutElement>(Object())->SetIgnoreLayout(true);
}

void Binder::OnEnabled() {
  if (BindableBehaviour* notifier = Notifier()) {
    notifier->AttachBinder(*this);
    if (!notifier->ReadyForBind()) return;
  }
  SafeBind(true);
}

void Binder::OnDisabled() {
  if (StaysAttachedWhileInactive()) return;
  if (BindableBehaviour* notifier = Notifier()) notifier->DetachBinder(*this);
}

void Binder::OnDestroyed() {
  if (BindableBehaviour* notifier = Notifier()) notifier->DetachBinder(*this);
}

}  // namespace orbisk
