// The member table of one class: its template fields, properties and actions in declaration order, and its bases.
// Lookups by name walk the class and then its bases, most derived first; the first class that declares the name
// wins. Main thread only, like everything that reads tables, though the tables themselves never change once built.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "engine/members/member_info.h"
#include "engine/members/source_error.h"

namespace orbisk::engine {

template <class T>
class Members;

class ClassInfo {
 public:
  // One step from a class to a class it inherits, with the way to go from a pointer to the first to the second.
  struct Base {
    const ClassInfo* info;
    void* (*up)(void*);
  };
  // A class of the lineage and the way from an object of this class to it.
  struct Ancestor {
    const ClassInfo* info;
    std::function<void*(void*)> up;
  };

  explicit ClassInfo(const std::type_info& type);
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  // The class name without namespace, as templates write it, and the full one with dots ("orbisk.engine.Foo").
  const std::string& Name() const noexcept { return _name; }
  const std::string& FullName() const noexcept { return _fullName; }
  const std::type_info& Type() const noexcept { return *_type; }

  // Entries declared by this class itself. Stable addresses: entries are never moved once made.
  const std::deque<MemberInfo>& Fields() const noexcept { return _fields; }
  const std::deque<MemberInfo>& Properties() const noexcept { return _properties; }
  const std::deque<ActionInfo>& Actions() const noexcept { return _actions; }
  std::span<const Base> Bases() const noexcept { return _bases; }
  // This class first, then its bases depth first.
  const std::vector<Ancestor>& Lineage() const;
  bool IsA(const ClassInfo& other) const;

  // A member found by name, with the step from an object of the class searched to the class that declares it.
  template <class Info>
  struct Found {
    const Info* info = nullptr;
    const Ancestor* via = nullptr;

    explicit operator bool() const noexcept { return info != nullptr; }
    void* Self(void* object) const { return via->up(object); }
  };

  Found<MemberInfo> FindField(std::string_view name) const;
  Found<MemberInfo> FindProperty(std::string_view name) const;
  Found<ActionInfo> FindAction(std::string_view name) const;

  // As the Find functions, but a missing name is a SourceError at `where`: "Foo has no property 'Bar'".
  Found<MemberInfo> GetField(std::string_view name, const SourcePosition& where) const;
  Found<MemberInfo> GetProperty(std::string_view name, const SourcePosition& where) const;
  Found<ActionInfo> GetAction(std::string_view name, const SourcePosition& where) const;

 private:
  template <class T>
  friend class Members;

  const std::type_info* _type;
  std::string _name, _fullName;
  std::deque<MemberInfo> _fields, _properties;
  std::deque<ActionInfo> _actions;
  std::vector<Base> _bases;
  mutable std::once_flag _lineageOnce;
  mutable std::vector<Ancestor> _lineage;
};

// An object together with the table of its class: what templates, binders and the inspector work on when the type
// is known only at run time.
class MemberTarget {
 public:
  MemberTarget() = default;
  MemberTarget(const ClassInfo& info, void* object) : _info(&info), _object(object) {}

  const ClassInfo& Class() const;
  void* Object() const noexcept { return _object; }
  explicit operator bool() const noexcept { return _object != nullptr; }

  // The value of a field or a property by name; KeyNotFoundError when the class has neither, InvalidOperationError
  // when it cannot be read.
  std::any Get(std::string_view name) const;
  // Sets a field or a property; InvalidCastError when the value is of another type than the member's,
  // InvalidOperationError when it cannot be written.
  void Set(std::string_view name, const std::any& value) const;
  // Calls an action; the argument is required exactly when the action takes one.
  std::any Invoke(std::string_view name, const std::any* argument = nullptr) const;

 private:
  const ClassInfo* _info = nullptr;
  void* _object = nullptr;
};

}  // namespace orbisk::engine
