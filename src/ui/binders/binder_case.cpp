/*
 * Registers the template members of a case entry and gathers a binder's cases from the child
 * objects.
 */
#include "ui/binders/binder_case.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void BinderCase::Describe(engine::Members<BinderCase>& members) {
  members.Property("value", &BinderCase::value).Field("target", &BinderCase::target);
  ColorSetting(members, "color", &BinderCase::color);
  members.Property("sprite", &BinderCase::sprite).Property("trigger", &BinderCase::trigger);
}

// Only direct children are searched, so a case nested deeper is not found; without any, the list
// is empty.
std::vector<engine::Handle<BinderCase>> BinderCase::Of(const engine::Component& owner) {
  std::vector<engine::Handle<BinderCase>> cases;
  for (const auto& child : owner.Object().Children()) {
    if (auto entry = child->GetComponent<BinderCase>()) cases.push_back(entry);
  }
  return cases;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BinderCase)
