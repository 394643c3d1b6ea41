// Components by class, for templates and clones that make them from a name or from an original.
//
// A component class registers with ORBISK_REGISTER_COMPONENT(Type) at namespace scope in its .cpp, in place of
// ORBISK_REGISTER_MEMBERS: that registers its member table as well. A template can add it when it has a default
// constructor; a clone can copy it when it has a copy constructor (which copies its settings, as Component's does).
#pragma once

#include <memory>
#include <typeinfo>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk::engine {

struct ComponentFactory {
  const std::type_info* type = nullptr;
  std::unique_ptr<Component> (*make)() = nullptr;                           // null when not default-constructible
  std::unique_ptr<Component> (*copy)(const Component& original) = nullptr;  // null when not copyable

  template <class T>
    requires std::derived_from<T, Component>
  static ComponentFactory Of() {
    ComponentFactory factory;
    factory.type = &typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
      factory.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
      factory.copy = [](const Component& original) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(original));
      };
    }
    return factory;
  }
};

class ComponentFactories {
 public:
  static void Add(const ComponentFactory& factory);
  // The factory of exactly that class (a component's run-time class, or the class of a member table); null when
  // the class did not register.
  static const ComponentFactory* Find(const std::type_info& type);
};

struct ComponentRegistration {
  explicit ComponentRegistration(const ComponentFactory& factory) { ComponentFactories::Add(factory); }
};

// The member table of a component's run-time class, with the component as its functions take it; an empty target
// when the class has no table.
MemberTarget TargetOfComponent(Component& component);

}  // namespace orbisk::engine

#define ORBISK_REGISTER_COMPONENT(...)                                                               \
  ORBISK_REGISTER_MEMBERS(__VA_ARGS__)                                                               \
  namespace {                                                                                        \
  const ::orbisk::engine::ComponentRegistration ORBISK_MEMBERS_CONCAT(orbiskComponent, __COUNTER__){ \
      ::orbisk::engine::ComponentFactory::Of<__VA_ARGS__>()};                                        \
  }
