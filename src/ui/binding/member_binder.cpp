/*
 * Copies one view-model value into one template attribute: Resolve finds the getter, and each Bind
 * reads it and writes the result through a TemplateBinding built for that write.
 */
#include "ui/binding/member_binder.h"

#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"

namespace orbisk {

void MemberBinder::Describe(engine::Members<MemberBinder>& members) {
  members.Base<Binder>().Field("element", &MemberBinder::element);
}

bool MemberBinder::StaysAttachedWhileInactive() const {
  return !element && elementMember && elementMember->name == "active";
}

void MemberBinder::Resolve() {
  if (!elementMember) throw InvalidOperationError("A member binder needs the member it writes");
  // Looks the getter up by the type of the member being written, so Bind can pass the value on
  // without converting it.
  _get = FindGetter(*elementMember->type->type, true);
}

void MemberBinder::Bind(bool) {
  if (!_get) throw InvalidOperationError(ToString() + " has no getter");
  engine::TemplateBinding write;
  write.object = ObjectHandle();
  write.component = element;
  write.member = elementMember;
  write.SetValue(_get());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MemberBinder)
