// Binder: the base of every binder, a component beside one element that shows one member of a view-model.
//
// Its settings (target, member, parameter) are set before it is created, by a template or by the code that adds
// it. When it is created it finds its member once through the target's member table: the most derived class that
// declares a readable property or an action of that name wins, a property before an action in one class. An action
// with one parameter takes the parameter text, converted once to its type (text, number, true/false, an enum name),
// or the binder's own scene object. From then on every bind is one direct call.
//
// Enabled, it attaches to a view-model target and binds at once when the target is ready; disabled or destroyed,
// it detaches. Errors of a bind are logged with the binder and go no further.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class BindableBehaviour;
class IBindersNotifier;

// What a member lookup reads: the component, the name of its member, and the parameter text of a bound method.
struct BindSource {
  engine::Handle<engine::Component> Target;
  std::string MemberName;
  std::string Params;
};

class Binder : public engine::Component {
 public:
  static void Describe(engine::Members<Binder>& members);

  // The component read; when empty at creation, the nearest view-model at or above the binder's object.
  engine::Handle<engine::Component> target;
  std::string member;
  std::string parameter;

  // Binds now; an error is logged with the binder.
  void SafeBind(bool init);
  void Rebind() { SafeBind(false); }
  // Rebinds when `name` is "*" or exactly the member's name.
  void RebindOnPropertyChanged(std::string_view name);

  // For a binder that shows or hides its own object and sits hidden in a copy of a row, so was never created: it
  // attaches to `owner` (when that is its target) as if it had been enabled, so that a change can show it again.
  void AdoptWhileHidden(BindableBehaviour& owner);

  // Asks every component of the object (BindBroadcast: also of everything below it that is active) to run its
  // "Bind": a binder binds again, another component runs the action "Bind" of its table that takes nothing; one with
  // neither is passed over.
  static void Bind(engine::SceneObject& object);
  static void BindBroadcast(engine::SceneObject& object);

  // "Row/Label->MemberBinder On Panel->ShopTab.Title", or without " On …" when there is no target.
  std::string ToString() const;
  // The binder's own settings as a lookup's source.
  BindSource Source() const { return {target, member, parameter}; }

  // The getter of a method with one parameter: the argument, fixed when the binder was created (so its text is read
  // once), and the method, called with it on every read.
  template <class P>
  struct ParamBinder {
    P Param;
    std::function<std::any(const P&)> Function;
    std::any GetValue() const { return Function(Param); }
  };
  // The parameter text as it stands (also when empty).
  struct StringParamBinder : ParamBinder<std::string> {};
  // The text read as a decimal integer, a floating-point number or true/false: made only when it reads.
  struct IntParamBinder : ParamBinder<int32_t> {};
  struct SingleParamBinder : ParamBinder<float> {};
  struct BooleanParamBinder : ParamBinder<bool> {};
  // The text read as a value name (or number) of the parameter's enum.
  struct EnumParamBinder : ParamBinder<std::any> {};
  // Not the text: the binder's own scene object.
  struct ObjectParamBinder : ParamBinder<engine::Handle<engine::SceneObject>> {};

 protected:
  Binder() = default;
  Binder(const Binder&) = default;

  // Reads the member and shows it. `init` is true for the bind that follows enabling.
  virtual void Bind(bool init) = 0;
  // Called once the target is known, when the binder is created: find getters and setters here.
  virtual void Resolve() {}
  // A binder that shows or hides its own object must still hear the change that shows it again.
  virtual bool StaysAttachedWhileInactive() const { return false; }

  // The member as a function returning a value of `type` (std::any accepts any type); empty, with an error (or a
  // plain message when not required) logged, when there is none. The short form reads the binder's own settings.
  std::function<std::any()> FindGetter(const BindSource& source, const std::type_info& type, bool required);
  std::function<std::any()> FindGetter(const std::type_info& type, bool required) {
    return FindGetter(Source(), type, required);
  }
  template <class V>
  std::function<V()> FindGetter(bool required) {
    auto get = FindGetter(typeid(V), required);
    if (!get) return {};
    return [get = std::move(get)] { return std::any_cast<V>(get()); };
  }
  // A getter from one method of the target (`self` is the target as the method's class) and the parameter text:
  // a method without parameter is called as it is, one with a parameter through the parameter binder of its type.
  // Empty when the method cannot serve (a parameter of another type, or a text that does not read as it); a text that
  // names no value of the parameter's enum is an error.
  std::function<std::any()> BindMethod(const engine::Handle<engine::Component>& target, void* self,
                                       const engine::ActionInfo& method, const std::string& params);
  // The member as the declared name of its enum value: nullopt for a value its enum does not declare. A member of
  // another type is an init failure like a missing one.
  std::function<std::optional<std::string>()> FindEnumGetter(bool required);
  // A writable property of that name and type, marked bindable or not.
  std::function<void(const std::any&)> FindSetter(const BindSource& source, const std::type_info& type, bool required);
  std::function<void(const std::any&)> FindSetter(const std::type_info& type, bool required) {
    return FindSetter(Source(), type, required);
  }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  // The target as the notifier it attaches to; none when the target is not one.
  IBindersNotifier* Notifier() const;
  static std::string Failure(const BindSource& source, std::string_view what,
                             std::string_view lead = "[ABinder] - Init Fail: ");

  // The declared type of the member the last getter lookup found.
  const engine::MemberType* _foundType = nullptr;
};

// Whether the object holds binders and nothing else (their cases below them aside): a binder written as an element of
// its own gets an object just to hold it.
bool HoldsOnlyBinders(const engine::SceneObject& object);

}  // namespace orbisk
