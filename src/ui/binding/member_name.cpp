/*
 * Checks a member name against the registered table of a class, so that Init can refuse an unknown
 * name before a MemberName exists.
 */
#include "ui/binding/member_name.h"

#include "core/errors.h"
#include "engine/members/member_registry.h"

namespace orbisk {

bool MemberName::IsMemberOf(const std::type_info& model, std::string_view member) {
  const engine::ClassInfo* info = engine::MemberRegistry::FindByType(model);
  return !info || info->FindProperty(member) || info->FindAction(member) || info->FindField(member);
}

MemberName MemberName::Init(const std::type_info& model, std::string_view member) {
  if (!IsMemberOf(model, member)) {
    const engine::ClassInfo* info = engine::MemberRegistry::FindByType(model);
    // The info pointer cannot be null here, because IsMemberOf accepts every name for a class
    // without a table.
    throw ArgumentError("Expression '" + info->Name() + "." + std::string(member) + "' refers to a name outside " +
                        info->Name() + "'s table, not a property or method.");
  }
  return MemberName(std::string(member));
}

}  // namespace orbisk
