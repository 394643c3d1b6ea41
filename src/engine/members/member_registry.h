// Classes by name, for templates and binders that name a class in text. A class registers with
// ORBISK_REGISTER_MEMBERS(Type) at namespace scope in its .cpp; folders are OBJECT libraries, so the registration
// is linked with the class and runs before main. Tables are built on first lookup, not at registration. The macro
// needs members.h, where ClassOf is.
#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/members/class_info.h"

namespace orbisk::engine {

class MemberRegistry {
 public:
  using TableFunction = const ClassInfo& (*)();

  static void Add(const std::type_info& type, TableFunction table);
  // By short name ("Popup") or full name ("orbisk.ui.Popup"). Null when unknown, or when a short name belongs to
  // more than one class (the full name still finds each).
  static const ClassInfo* Find(std::string_view name);
  // As Find, but an unknown or ambiguous name is a SourceError at `where`.
  static const ClassInfo& Get(std::string_view name, const SourcePosition& where);
  // The table of an object's run-time class, when that class registered.
  static const ClassInfo* FindByType(const std::type_info& type);
};

struct MemberRegistration {
  MemberRegistration(const std::type_info& type, MemberRegistry::TableFunction table) {
    MemberRegistry::Add(type, table);
  }
};

}  // namespace orbisk::engine

#define ORBISK_MEMBERS_CONCAT_(a, b) a##b
#define ORBISK_MEMBERS_CONCAT(a, b) ORBISK_MEMBERS_CONCAT_(a, b)
#define ORBISK_REGISTER_MEMBERS(...)                                                            \
  namespace {                                                                                   \
  const ::orbisk::engine::MemberRegistration ORBISK_MEMBERS_CONCAT(orbiskMembers, __COUNTER__){ \
      typeid(__VA_ARGS__), &::orbisk::engine::ClassOf<__VA_ARGS__>};                            \
  }
