/*
 * Describes the scene object's own settable members in one table, built on the first call and
 * shared by later ones.
 */
#include "engine/templates/scene_object_members.h"

#include "engine/members/members.h"
#include "engine/scene/scene_object.h"

namespace orbisk::engine {

const ClassInfo& SceneObjectMembers() {
  // The table is static because its address is handed out: template values keep pointers to its
  // entries and to their owner.
  static const ClassInfo& info = []() -> const ClassInfo& {
    static ClassInfo table(typeid(SceneObject));
    Members<SceneObject> members(table);
    members
        .Property(
            "active", [](const SceneObject& object) { return object.ActiveSelf(); },
            [](SceneObject& object, bool active) { object.SetActive(active); })
        .Property(
            "name", [](const SceneObject& object) { return object.Name(); },
            [](SceneObject& object, const std::string& name) { object.SetName(name); });
    return table;
  }();
  return info;
}

}  // namespace orbisk::engine
