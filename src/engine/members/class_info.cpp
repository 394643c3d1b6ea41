/*
 * Flattens a class and its bases into one list, made on first use and then kept, and answers name
 * lookups by scanning it from the front. A hit carries the list entry it came from, whose function
 * turns a pointer to the searched class into a pointer to the declaring class; table functions
 * must get that adjusted pointer. The Get forms turn a miss into a SourceError, while
 * MemberTarget, which has no source position, throws KeyNotFoundError. Bases must be in place
 * before the first lookup, since the list is not rebuilt.
 */
#include "engine/members/class_info.h"

#include <algorithm>

namespace orbisk::engine {
namespace {

// Each entry's function chains the steps from the starting class. With C deriving from B and B
// from A, the entry for A applies C to B first, then B to A. A base reached along two paths is
// listed once per path.
void CollectLineage(const ClassInfo& info, const std::function<void*(void*)>& up,
                    std::vector<ClassInfo::Ancestor>& out) {
  out.push_back({&info, up});
  for (const auto& base : info.Bases()) {
    // Copied so that the lambda does not refer to the loop variable, which is gone by the time it
    // runs.
    auto step = base.up;
    CollectLineage(
        *base.info, [up, step](void* object) { return step(up(object)); }, out);
  }
}

template <class Info>
const Info* FindIn(const std::deque<Info>& entries, std::string_view name) {
  auto it = std::ranges::find_if(entries, [&](const Info& entry) { return entry.name == name; });
  return it == entries.end() ? nullptr : &*it;
}

// The result points into both the lineage and the entries, so `lineage` must outlive it and
// `entries` must return a reference; a copied deque would leave a dangling pointer.
template <class Info, class Entries>
ClassInfo::Found<Info> WalkFor(const std::vector<ClassInfo::Ancestor>& lineage, std::string_view name,
                               Entries entries) {
  for (const auto& ancestor : lineage) {
    if (const Info* info = FindIn(entries(*ancestor.info), name)) return {info, &ancestor};
  }
  return {};
}

template <class Info>
ClassInfo::Found<Info> OrFail(ClassInfo::Found<Info> found, const ClassInfo& info, std::string_view what,
                              std::string_view name, const SourcePosition& where) {
  if (!found) throw SourceError(where, info.Name() + " has no " + std::string(what) + " '" + std::string(name) + "'");
  return found;
}

}  // namespace

ClassInfo::ClassInfo(const std::type_info& type)
    : _type(&type), _name(ShortTypeName(type)), _fullName(FullTypeName(type)) {}

const std::vector<ClassInfo::Ancestor>& ClassInfo::Lineage() const {
  std::call_once(_lineageOnce, [this] {
    CollectLineage(
        *this, [](void* object) { return object; }, _lineage);
  });
  return _lineage;
}

// Compares table addresses, which relies on one table per class. A class counts as being itself.
bool ClassInfo::IsA(const ClassInfo& other) const {
  return std::ranges::any_of(Lineage(), [&](const Ancestor& a) { return a.info == &other; });
}

ClassInfo::Found<MemberInfo> ClassInfo::FindField(std::string_view name) const {
  return WalkFor<MemberInfo>(Lineage(), name, [](const ClassInfo& c) -> const auto& { return c._fields; });
}

ClassInfo::Found<MemberInfo> ClassInfo::FindProperty(std::string_view name) const {
  return WalkFor<MemberInfo>(Lineage(), name, [](const ClassInfo& c) -> const auto& { return c._properties; });
}

ClassInfo::Found<ActionInfo> ClassInfo::FindAction(std::string_view name) const {
  return WalkFor<ActionInfo>(Lineage(), name, [](const ClassInfo& c) -> const auto& { return c._actions; });
}

ClassInfo::Found<MemberInfo> ClassInfo::GetField(std::string_view name, const SourcePosition& where) const {
  return OrFail(FindField(name), *this, "field", name, where);
}

ClassInfo::Found<MemberInfo> ClassInfo::GetProperty(std::string_view name, const SourcePosition& where) const {
  return OrFail(FindProperty(name), *this, "property", name, where);
}

ClassInfo::Found<ActionInfo> ClassInfo::GetAction(std::string_view name, const SourcePosition& where) const {
  return OrFail(FindAction(name), *this, "action", name, where);
}

const ClassInfo& MemberTarget::Class() const {
  // Tests the table only, whereas operator bool tests the object.
  if (!_info) throw NullReferenceError("The member target is empty");
  return *_info;
}

namespace {

// Fields are searched through the whole lineage before properties, so a base's field wins over a
// property of the same name in a more derived class.
ClassInfo::Found<MemberInfo> ValueMember(const ClassInfo& info, std::string_view name) {
  auto found = info.FindField(name);
  if (!found) found = info.FindProperty(name);
  if (!found) throw KeyNotFoundError(info.Name() + " has no field or property '" + std::string(name) + "'");
  return found;
}

}  // namespace

std::any MemberTarget::Get(std::string_view name) const {
  auto found = ValueMember(Class(), name);
  if (!found.info->CanRead()) throw InvalidOperationError(Class().Name() + "." + std::string(name) + " has no getter");
  return found.info->get(found.Self(_object));
}

void MemberTarget::Set(std::string_view name, const std::any& value) const {
  auto found = ValueMember(Class(), name);
  if (!found.info->CanWrite()) throw InvalidOperationError(Class().Name() + "." + std::string(name) + " has no setter");
  found.info->set(found.Self(_object), value);
}

std::any MemberTarget::Invoke(std::string_view name, const std::any* argument) const {
  auto found = Class().FindAction(name);
  if (!found) throw KeyNotFoundError(Class().Name() + " has no action '" + std::string(name) + "'");
  // The argument is handed on as given, null included; matching it to the parameter is left to
  // invoke.
  return found.info->invoke(found.Self(_object), argument);
}

}  // namespace orbisk::engine
