// The entries of a member table: values (template fields and properties) and actions. Made only by Members<T>;
// every function here takes a pointer to the object of the class whose table holds the entry.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/members/inspect_node.h"
#include "engine/members/member_type.h"

namespace orbisk::engine {

class ClassInfo;
struct ReferenceSlot;

// A property's mark for the preference store: its key within the class and the value to use when the store has
// none. An empty default means none was given.
struct PreferenceMark {
  std::string key;
  std::any defaultValue;
};

// A template field (a reference a template fills from "#id") or a property (a bindable value). Fields are listed
// apart because a binder never binds one and a template gives one only a reference.
struct MemberInfo {
  enum class Role { Field, Property };

  std::string name;
  Role role = Role::Property;
  const MemberType* type = nullptr;
  const ClassInfo* owner = nullptr;
  bool isPublic = true;
  // Read or written by code (other classes, the inspector, tests), not named by any template.
  bool forCode = false;
  std::optional<PreferenceMark> preference;

  std::function<std::any(const void* self)> get;
  std::function<void(void* self, const std::any& value)> set;
  // std::function<V(const void*)> and std::function<void(void*, V)> for the declared V, for binders that keep a
  // direct call.
  std::any typedGetter;
  std::any typedSetter;
  std::function<InspectNode(const void* self, InspectContext& context)> inspect;
  // Set for a member that holds a Handle to a scene object or a component, and can be written.
  std::shared_ptr<const ReferenceSlot> reference;

  bool CanRead() const noexcept { return static_cast<bool>(get); }
  bool CanWrite() const noexcept { return static_cast<bool>(set); }
};

// A method that can be invoked by name: no parameter, or one. Its result, if any, is a value a binder may read.
struct ActionInfo {
  std::string name;
  const ClassInfo* owner = nullptr;
  bool isPublic = true;
  // Called by code, not named by any template.
  bool forCode = false;
  // Null for void.
  const MemberType* result = nullptr;
  // Null when the method takes none.
  const MemberType* parameter = nullptr;
  std::function<std::any(void* self, const std::any* argument)> invoke;
  // std::function<R(void*)> or std::function<R(void*, P)>, for binders that keep a direct call.
  std::any typedCall;
};

}  // namespace orbisk::engine
