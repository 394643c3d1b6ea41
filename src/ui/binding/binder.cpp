/*
 * Connects a binder to a named member of its target and decides when it binds. FindGetter and
 * FindSetter search the target's class tables and return callables that test the target's handle
 * at each use. OnCreated finds the target and calls Resolve, where subclasses look up those
 * callables; OnEnabled then attaches the binder to its notifier and binds if that is ready. From
 * then on the notifier's raises come in through RebindOnPropertyChanged. Binds made through
 * SafeBind log their exceptions instead of passing them on.
 */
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

// A request for std::any accepts a member of whatever type; otherwise the types must be identical.
// Nothing is converted, so an int32_t member does not serve a float getter.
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

// A getter through a parameter binder of the argument's type, made from the argument that was read.
template <class Kind, class P>
std::function<std::any()> Through(const ActionInfo& method, void* self, const Handle<Component>& owner, P argument) {
  Kind binder;
  binder.Param = std::move(argument);
  // The method is captured by reference and the object as a raw pointer. The class table must
  // therefore outlive the getter, while Reading guards the object through the owner's handle.
  binder.Function = [&method, self](const P& param) {
    // When P is itself std::any this copies the argument and does not wrap it a second time, so
    // the method finds the plain value inside.
    const std::any value(param);
    return method.invoke(self, &value);
  };
  return Reading(owner, [binder = std::move(binder)] { return binder.GetValue(); });
}

// The parameter text read as a value of `type`.
template <class P>
std::optional<P> Parsed(const engine::MemberType& type, const std::string& text) {
  auto parsed = engine::ParseValue(type, text);
  if (!parsed) return std::nullopt;
  return std::any_cast<P>(*parsed);
}

}  // namespace

// True when the object's components are all binders and its children are leaves carrying nothing
// but binder cases. A child without components passes, but a grandchild of any kind makes the
// answer false.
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
  // Names are compared whole: a raise of "Gold" does not reach a binder of "GoldText".
  if (name == BindableBehaviour::All || name == member) SafeBind(false);
}

std::string Binder::ToString() const {
  std::string text = Object().Name() + "->" + ClassName();
  if (!target) return text;
  return text + " On " + target->Object().Name() + "->" + target->ClassName() + "." + member;
}

std::string Binder::Failure(const BindSource& source, std::string_view what, std::string_view lead) {
  const auto& target = source.Target;
  std::string owner = target ? target->Object().Name() + "->" + target->ClassName() : std::string("(no target)");
  return std::string(lead) + owner + "." + source.MemberName + " has no " + std::string(what);
}

// Makes a getter that calls a method, with `params` parsed once here, so later reads pass the same
// argument. An empty result means the text or the parameter type does not fit, and FindGetter then
// goes on to the next candidate.
std::function<std::any()> Binder::BindMethod(const Handle<Component>& target, void* self, const ActionInfo& method,
                                             const std::string& params) {
  if (!method.parameter) return Reading(target, [&method, self] { return method.invoke(self, nullptr); });
  const engine::MemberType& type = *method.parameter;
  switch (type.kind) {
    case ValueKind::String: return Through<StringParamBinder>(method, self, target, params);
    case ValueKind::Int32:
      if (auto value = Parsed<int32_t>(type, params)) return Through<IntParamBinder>(method, self, target, *value);
      return {};
    case ValueKind::Float:
      if (auto value = Parsed<float>(type, params)) return Through<SingleParamBinder>(method, self, target, *value);
      return {};
    case ValueKind::Bool:
      if (auto value = Parsed<bool>(type, params)) return Through<BooleanParamBinder>(method, self, target, *value);
      return {};
    case ValueKind::Enum: {
      auto value = type.enumParse ? type.enumParse(params) : std::nullopt;
      // Unlike a number that does not parse, a wrong enum name throws. That ends the whole search
      // in FindGetter, which logs the message with the name in it.
      if (!value) throw FormatError("'" + params + "' is no " + type.name + " for " + method.name);
      return Through<EnumParamBinder>(method, self, target, std::move(*value));
    }
    case ValueKind::Int64:
    case ValueKind::Double:
      // The game's wider numbers read alike.
      if (auto value = engine::ParseValue(type, params))
        return Through<ParamBinder<std::any>>(method, self, target, std::move(*value));
      return {};
    case ValueKind::Other:
      // A method that takes a scene object is given the binder's own object; the parameter text is
      // not used.
      if (type.Is<Handle<engine::SceneObject>>())
        return Through<ObjectParamBinder>(method, self, target, Object().Self());
      return {};
  }
  return {};
}

// Walks the target's lineage and, within each class, tries properties before methods, so the first
// match in that order wins. Failures are logged here and give an empty function, which callers
// have to test before use. `required` only decides whether the closing line is an error or a
// message.
std::function<std::any()> Binder::FindGetter(const BindSource& source, const std::type_info& type, bool required) {
  const auto& target = source.Target;
  try {
    if (!target) throw NullReferenceError("The binder has no target");
    MemberTarget found = engine::TargetOfComponent(*target);
    if (!found) throw InvalidOperationError(target->ClassName() + " has no member table");
    for (const ClassInfo::Ancestor& ancestor : found.Class().Lineage()) {
      // Each table's accessors expect a pointer to their own class, so the object pointer is
      // adjusted for every ancestor.
      void* self = ancestor.up(found.Object());
      for (const MemberInfo& property : ancestor.info->Properties()) {
        if (property.name != source.MemberName || !property.CanRead()) continue;
        // A readable property with the right name but another type ends the search with an
        // exception, whereas a method whose result does not fit is merely skipped.
        if (!Fits(*property.type, type)) {
          throw InvalidCastError(ancestor.info->Name() + "." + source.MemberName + " is " + property.type->name +
                                 ", not " + engine::ShortTypeName(type));
        }
        // Kept for FindEnumGetter, which asks for std::any and so learns the real type only from
        // here.
        _foundType = property.type;
        return Reading(target, [&property, self] { return property.get(self); });
      }
      for (const ActionInfo& action : ancestor.info->Actions()) {
        if (action.name != source.MemberName || !action.result || !Fits(*action.result, type)) continue;
        if (auto get = BindMethod(target, self, action, source.Params)) {
          _foundType = action.result;
          return get;
        }
      }
    }
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  if (required) {
    Log::Error(Failure(source, "getter"), this);
  } else {
    Log::Message(Failure(source, "getter", "[ABinder] - Property ") + ". Binder get logic will not work.", this);
  }
  return {};
}

std::function<std::optional<std::string>()> Binder::FindEnumGetter(bool required) {
  auto get = FindGetter(typeid(std::any), required);
  if (!get) return {};
  // Copied to a local because the returned function needs this type later, and another FindGetter
  // call may overwrite _foundType.
  const engine::MemberType* type = _foundType;
  if (!type || type->kind != ValueKind::Enum || !type->enumText) {
    Log::Error(Failure(Source(), "enum getter") + " (it is " + (type ? type->name : std::string("unknown")) + ")",
               this);
    return {};
  }
  return [get = std::move(get), type]() -> std::optional<std::string> {
    // The getter yields the declared name of the current value; an undeclared 7 comes back as "7"
    // and becomes nullopt.
    std::string name = type->enumText(get());
    // An undeclared value is written as its number; a declared name never starts like one.
    if (name.empty() || name[0] == '-' || (name[0] >= '0' && name[0] <= '9')) return std::nullopt;
    return name;
  };
}

// Only properties are searched. One of the wrong type or without write access is passed over in
// silence, and an ancestor's property of the same name may still match. When nothing is found, the
// log gets a line only if the setter is required.
std::function<void(const std::any&)> Binder::FindSetter(const BindSource& source, const std::type_info& type,
                                                        bool required) {
  const auto& target = source.Target;
  const auto& member = source.MemberName;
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
  if (required) Log::Error(Failure(source, "setter"), this);
  return {};
}

namespace {

// Binders are rebound directly. For another component, the first action named "Bind" without a
// parameter is run, and the return after it keeps an ancestor's action of the same name from
// running as well. Components without a member table are ignored.
void RunBind(engine::Component& component) {
  if (auto* binder = dynamic_cast<Binder*>(&component)) {
    binder->Rebind();
    return;
  }
  MemberTarget found = engine::TargetOfComponent(component);
  if (!found) return;
  for (const ClassInfo::Ancestor& ancestor : found.Class().Lineage()) {
    for (const ActionInfo& action : ancestor.info->Actions()) {
      if (action.name != "Bind" || action.parameter) continue;
      action.invoke(ancestor.up(found.Object()), nullptr);
      return;
    }
  }
}

}  // namespace

void Binder::Bind(engine::SceneObject& object) {
  for (const auto& component : object.GetComponents<engine::Component>()) {
    // Binding one component can destroy another in the list, so each entry is tested when its turn
    // comes.
    if (component) RunBind(*component);
  }
}

void Binder::BindBroadcast(engine::SceneObject& object) {
  for (const auto& component : object.GetComponentsInChildren<engine::Component>()) {
    if (component) RunBind(*component);
  }
}

// Null when the target is not a notifier. Such a binder still binds when enabled, but it is
// attached nowhere and hears of no later change.
IBindersNotifier* Binder::Notifier() const { return dynamic_cast<IBindersNotifier*>(target.Get()); }

// Does the work of OnCreated and OnEnabled for a binder whose object is hidden. If the object is
// shown later, OnCreated can call Resolve again, so Resolve has to bear being run twice.
void Binder::AdoptWhileHidden(BindableBehaviour& owner) {
  if (IsActiveAndEnabled() || !StaysAttachedWhileInactive() || owner.IsAttached(*this)) return;
  if (!target) target = GetComponentInParent<BindableBehaviour>(engine::Inactive::Include);
  // The caller's scan also meets binders beneath a nested view-model; those belong to the nearer
  // one and are left to it.
  if (target.Get() != &owner) return;
  Resolve();
  owner.AttachBinder(*this);
  if (owner.ReadyForBind()) SafeBind(true);
}

void Binder::OnCreated() {
  // A target set beforehand is kept; otherwise the nearest view-model upwards is taken, even an
  // inactive one. This must precede Resolve, which searches that target.
  if (!target) target = GetComponentInParent<BindableBehaviour>(engine::Inactive::Include);
  Resolve();
  // Such an object shows nothing, so it takes neither room nor a gap in its parent's row or column. This comes after
  // the binder found its element, which may be the parent's layout element.
  if (HoldsOnlyBinders(Object())) engine::GetOrAddComponent<engine::ui::LayoutElement>(Object())->SetIgnoreLayout(true);
}

void Binder::OnEnabled() {
  if (IBindersNotifier* notifier = Notifier()) {
    // Attaching comes before the ready test, so a binder enabled too early is still reached when
    // the view-model becomes ready and rebinds all.
    notifier->AttachBinder(*this);
    if (!notifier->ReadyForBind()) return;
  }
  SafeBind(true);
}

void Binder::OnDisabled() {
  if (StaysAttachedWhileInactive()) return;
  if (IBindersNotifier* notifier = Notifier()) notifier->DetachBinder(*this);
}

void Binder::OnDestroyed() {
  // This also releases the binders that OnDisabled left attached. For one already detached, a
  // BindableBehaviour does nothing.
  if (IBindersNotifier* notifier = Notifier()) notifier->DetachBinder(*this);
}

}  // namespace orbisk
