// BinderCase: one entry of a binder's table, written as a child element of the binder:
//
//   <SceneObjectEnumBinder member="State">
//     <BinderCase value="Ready" target="#readyMark"/>
//     <BinderCase value="Busy" target="#busyMark"/>
//   </SceneObjectEnumBinder>
//
// Each binder reads the settings its table needs: the value compared (an enum name, a string, "true" or "false"),
// the object shown, the colour, the sprite's name or the animator's trigger. The binder collects its cases once,
// when it is created, in their order among its children.
#pragma once

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace orbisk {

class BinderCase : public engine::Component {
 public:
  static void Describe(engine::Members<BinderCase>& members);

  std::string value;
  engine::Handle<engine::SceneObject> target;
  engine::Color color = engine::Color::White();
  std::string sprite;
  std::string trigger;

  // The cases below `owner`'s object (inactive ones too), in order.
  static std::vector<engine::Handle<BinderCase>> Of(const engine::Component& owner);
};

}  // namespace orbisk
