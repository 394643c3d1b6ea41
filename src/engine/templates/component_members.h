// Components with member tables. A component class that templates may add, and clones may copy, registers with
// ORBISK_REGISTER_COMPONENT(Type) at namespace scope in its .cpp: that registers its member table by name and the
// class with ComponentTypes (which makes it from its default constructor and copies it through its copy constructor,
// and refuses a bare class name already taken by another class).
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/component_types.h"

namespace orbisk::engine {

// The member table of a component's run-time class, with the component as its functions take it; an empty target
// when that class has no registered table.
MemberTarget TargetOfComponent(Component& component);

struct ComponentRegistration {
  template <class T>
  explicit ComponentRegistration(std::type_identity<T>) {
    ComponentTypes::Register<T>();
  }
};

}  // namespace orbisk::engine

#define ORBISK_REGISTER_COMPONENT(...)                                                                                 \
  ORBISK_REGISTER_MEMBERS(__VA_ARGS__)                                                                                 \
  namespace {                                                                                                          \
  const ::orbisk::engine::ComponentRegistration ORBISK_MEMBERS_CONCAT(orbiskComponent,                                 \
                                                                      __COUNTER__){std::type_identity<__VA_ARGS__>()}; \
  }
