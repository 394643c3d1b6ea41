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
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class BindableBehaviour;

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

  // "Row/Label->MemberBinder On Panel->ShopTab.Title", or without " On …" when there is no target.
  std::string ToString() const;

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
  // plain message when not required) logged, when there is none.
  std::function<std::any()> FindGetter(const std::type_info& type, bool required);
  template <class V>
  std::function<V()> FindGetter(bool required) {
    auto get = FindGetter(typeid(V), required);
    if (!get) return {};
    return [get = std::move(get)] { return std::any_cast<V>(get()); };
  }
  // The member as the declared name of its enum value: nullopt for a value its enum does not declare. A member of
  // another type is an init failure like a missing one.
  std::function<std::optional<std::string>()> FindEnumGetter(bool required);
  // A writable property of that name and type, marked bindable or not.
  std::function<void(const std::any&)> FindSetter(const std::type_info& type, bool required);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  BindableBehaviour* Notifier() const;
  std::string Failure(std::string_view what, std::string_view lead = "[ABinder] - Init Fail: ") const;

  // The declared type of the member the last getter lookup found.
  const engine::MemberType* _foundType = nullptr;
};

}  // namespace orbisk
