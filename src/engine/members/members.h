// Members<T>: the one place where a class lists its template fields, bindable properties and actions.
//
//   void DestroyBuildingContent::Describe(Members<DestroyBuildingContent>& members) {
//     members.Base<PopupContent>()
//         .Field("gemFragmentWidget", &DestroyBuildingContent::gemFragmentWidget)
//         .Property("TimeCost", &DestroyBuildingContent::TimeCost)
//         .Action("DestroyInTime", &DestroyBuildingContent::DestroyInTime);
//   }
//   ORBISK_REGISTER_MEMBERS(DestroyBuildingContent)   // in the .cpp, so that templates find it by name
//
// ClassOf<T>() builds the table on first use by calling T::Describe. Declaration order is kept: the inspector and
// the preference fields walk members in it.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/errors.h"
#include "engine/members/class_info.h"
#include "engine/members/member_registry.h"
#include "engine/members/reference_slot.h"

namespace orbisk::engine {

template <class T>
class Members;

template <class T>
concept Described = requires(Members<T>& members) { T::Describe(members); };

template <class V>
InspectNode InspectValue(const V& value, InspectContext& context);

// The table of T, made by T::Describe on first use and kept for the life of the program.
template <Described T>
const ClassInfo& ClassOf();

namespace detail {
[[noreturn]] void ThrowWrongValueType(const MemberInfo& member, const std::any& value);
[[noreturn]] void ThrowWrongArgument(const ActionInfo& action, const std::any* argument);

// V out of an any, or nothing when it holds another type; a string also comes from a C string.
template <class V>
std::optional<V> ValueIn(const std::any& value) {
  if constexpr (std::is_same_v<V, std::string>) {
    if (auto* text = std::any_cast<const char*>(&value)) return std::string(*text);
  }
  if (auto* typed = std::any_cast<V>(&value)) return *typed;
  return std::nullopt;
}
// The signature of a method as a plain function type, whatever its qualifiers.
template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Signature = R (*)(A...);
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> {
  using Signature = R (*)(A...);
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> {
  using Signature = R (*)(A...);
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> {
  using Signature = R (*)(A...);
};

}  // namespace detail

template <class T>
class Members {
 public:
  explicit Members(ClassInfo& info) : _info(info) {}

  // T inherits the members of B; lookups go on into B after T.
  template <Described B>
    requires std::is_base_of_v<B, T>
  Members& Base() {
    _info._bases.push_back({&ClassOf<B>(), [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); }});
    return *this;
  }

  // A template field: a data member that a template fills with a reference ("#fragments").
  template <class M>
    requires std::is_member_object_pointer_v<M T::*>
  Members& Field(std::string name, M T::*member) {
    return AddValue<M>(_info._fields, MemberInfo::Role::Field, std::move(name), Reader(member), Writer(member));
  }

  // A bindable property: a data member (read and written), a const getter (read only), a getter and a setter, or
  // any callable on const T&.
  template <class M>
    requires std::is_member_object_pointer_v<M T::*>
  Members& Property(std::string name, M T::*member) {
    return AddValue<M>(_info._properties, MemberInfo::Role::Property, std::move(name), Reader(member), Writer(member));
  }
  // Getters and setters are const methods (noexcept or not), methods, or callables on the object.
  template <class G>
    requires std::invocable<G, const T&> && (!std::is_member_object_pointer_v<G>)
  Members& Property(std::string name, G getter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    return AddValue<V>(
        _info._properties, MemberInfo::Role::Property, std::move(name),
        [getter](const T& self) -> V { return std::invoke(getter, self); }, nullptr);
  }
  template <class G, class S>
    requires std::invocable<G, const T&> && (!std::is_member_object_pointer_v<G>) &&
             std::invocable<S, T&, const std::decay_t<std::invoke_result_t<G, const T&>>&>
  Members& Property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, const T&>>;
    return AddValue<V>(
        _info._properties, MemberInfo::Role::Property, std::move(name),
        [getter](const T& self) -> V { return std::invoke(getter, self); },
        [setter](T& self, const V& value) { std::invoke(setter, self, value); });
  }

  // A method (const or not, noexcept or not) with no parameter or one, invoked by name; a result, if it has one,
  // may be bound.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  Members& Action(std::string name, M method) {
    return ActionOf(std::move(name), method, typename detail::MethodTraits<M>::Signature{});
  }

  // Marks the last property as kept in the preference store under `key`, with `defaultValue` when the
  // store has none. The default should be of the property's own type; a string property takes a C string too.
  template <class D>
  Members& Preference(std::string key, D defaultValue) {
    MemberInfo& member = LastProperty("Preference");
    if constexpr (std::is_convertible_v<D, const char*>) {
      member.preference = PreferenceMark{std::move(key), std::any(std::string(defaultValue))};
    } else {
      member.preference = PreferenceMark{std::move(key), std::any(std::move(defaultValue))};
    }
    return *this;
  }
  // A preference without a default: the store's entry, or none (a string property only).
  Members& Preference(std::string key) {
    LastProperty("Preference").preference = PreferenceMark{std::move(key), std::any()};
    return *this;
  }

  // Marks the last member as not public: the inspector shows it only when asked for private members.
  Members& NonPublic() {
    if (auto* value = std::get_if<MemberInfo*>(&_last))
      (*value)->isPublic = false;
    else if (auto* action = std::get_if<ActionInfo*>(&_last))
      (*action)->isPublic = false;
    else
      throw InvalidOperationError("NonPublic needs a member before it");
    return *this;
  }

  // Marks the last member as meant for code: other classes, the inspector or tests read, write or call it, and no
  // template names it. The check over the templates lists every member that no template names and no mark excuses.
  Members& ForCode() {
    if (auto* value = std::get_if<MemberInfo*>(&_last))
      (*value)->forCode = true;
    else if (auto* action = std::get_if<ActionInfo*>(&_last))
      (*action)->forCode = true;
    else
      throw InvalidOperationError("ForCode needs a member before it");
    return *this;
  }

 private:
  template <class M>
  static std::function<M(const T&)> Reader(M T::*member) {
    return [member](const T& self) -> M { return self.*member; };
  }
  template <class M>
  static std::function<void(T&, const M&)> Writer(M T::*member) {
    return [member](T& self, const M& value) { self.*member = value; };
  }

  template <class V>
  Members& AddValue(std::deque<MemberInfo>& entries, MemberInfo::Role role, std::string name,
                    std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
    static_assert(std::is_copy_constructible_v<V>, "a member's value must be copyable to be read by name");
    MemberInfo& member = entries.emplace_back();
    member.name = std::move(name);
    member.role = role;
    member.type = &TypeOf<V>();
    member.owner = &_info;
    member.get = [get](const void* self) { return std::any(get(*static_cast<const T*>(self))); };
    member.typedGetter =
        std::function<V(const void*)>([get](const void* self) { return get(*static_cast<const T*>(self)); });
    member.inspect = [get](const void* self, InspectContext& context) {
      return InspectValue(get(*static_cast<const T*>(self)), context);
    };
    if (set) {
      member.set = [set, &member](void* self, const std::any& value) {
        auto typed = detail::ValueIn<V>(value);
        if (!typed) detail::ThrowWrongValueType(member, value);
        set(*static_cast<T*>(self), *typed);
      };
      member.typedSetter =
          std::function<void(void*, V)>([set](void* self, V value) { set(*static_cast<T*>(self), value); });
      if constexpr (detail::ReferenceValue<V>) {
        member.reference = std::make_shared<const ReferenceSlot>(detail::MakeReferenceSlot<T, V>(get, set));
      } else if constexpr (detail::ReferenceListValue<V>) {
        member.reference = std::make_shared<const ReferenceSlot>(detail::MakeReferenceListSlot<T, V>(get, set));
      }
    }
    _last = &member;
    return *this;
  }

  template <class M, class R, class... A>
  Members& ActionOf(std::string name, M method, R (*)(A...)) {
    return AddAction<R, A...>(std::move(name), [method](T& self, auto&&... args) -> R {
      return std::invoke(method, self, std::forward<decltype(args)>(args)...);
    });
  }

  template <class R, class... A, class Call>
  Members& AddAction(std::string name, Call call) {
    static_assert(sizeof...(A) <= 1, "an action takes no parameter or one");
    ActionInfo& action = _info._actions.emplace_back();
    action.name = std::move(name);
    action.owner = &_info;
    if constexpr (!std::is_void_v<R>) action.result = &TypeOf<std::decay_t<R>>();
    if constexpr (sizeof...(A) == 0) {
      action.invoke = [call, &action](void* self, const std::any* argument) -> std::any {
        if (argument && argument->has_value()) detail::ThrowWrongArgument(action, argument);
        if constexpr (std::is_void_v<R>) {
          call(*static_cast<T*>(self));
          return {};
        } else {
          return std::any(call(*static_cast<T*>(self)));
        }
      };
      action.typedCall = std::function<R(void*)>([call](void* self) -> R { return call(*static_cast<T*>(self)); });
    } else {
      using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      action.parameter = &TypeOf<P>();
      action.invoke = [call, &action](void* self, const std::any* argument) -> std::any {
        auto typed = argument ? detail::ValueIn<P>(*argument) : std::nullopt;
        if (!typed) detail::ThrowWrongArgument(action, argument);
        if constexpr (std::is_void_v<R>) {
          call(*static_cast<T*>(self), *typed);
          return {};
        } else {
          return std::any(call(*static_cast<T*>(self), *typed));
        }
      };
      action.typedCall =
          std::function<R(void*, P)>([call](void* self, P value) -> R { return call(*static_cast<T*>(self), value); });
    }
    _last = &action;
    return *this;
  }

  MemberInfo& LastProperty(const char* what) {
    auto* value = std::get_if<MemberInfo*>(&_last);
    if (value && (*value)->role == MemberInfo::Role::Property) return **value;
    throw InvalidOperationError(std::string(what) + " needs a property before it");
  }

  ClassInfo& _info;
  std::variant<std::monostate, MemberInfo*, ActionInfo*> _last;
};

template <Described T>
const ClassInfo& ClassOf() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    static ClassInfo table(typeid(T));
    Members<T> members(table);
    T::Describe(members);
    return table;
  }();
  return info;
}

// The table of an object's own class when it registered, else that of the static type; with a pointer to the
// object as that table's functions take it.
template <Described T>
MemberTarget TargetOf(T& object) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (typeid(object) != typeid(T)) {
      if (const ClassInfo* info = MemberRegistry::FindByType(typeid(object))) {
        return MemberTarget(*info, dynamic_cast<void*>(&object));
      }
    }
  }
  return MemberTarget(ClassOf<T>(), const_cast<std::remove_const_t<T>*>(&object));
}

// A typed read of a found value member, for binders that keep a direct getter. InvalidCastError when the member is
// not of type V.
template <class V>
std::function<V(void* object)> TypedGetter(const ClassInfo::Found<MemberInfo>& found) {
  const auto* get = std::any_cast<std::function<V(const void*)>>(&found.info->typedGetter);
  if (!get) throw InvalidCastError(found.info->name + " is " + found.info->type->name + ", not " + TypeOf<V>().name);
  return [get = *get, via = found.via](void* object) { return get(via->up(object)); };
}

}  // namespace orbisk::engine

#include "engine/members/inspect_value.h"
