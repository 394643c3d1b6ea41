// MapTreeShadowComponent: keeps a tree's shadow falling the same way whatever the tree's turn. Every frame it reads
// the tree's turn about the vertical axis; when the quarter it falls in changes, it selects that quarter's shadow
// ("_Rot_000" … "_Rot_270") and turns the shadow back against the tree.
#pragma once

#include <array>
#include <climits>
#include <string_view>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class SceneObject;
class WorldSprite;
}  // namespace engine

class MapTreeShadowComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapTreeShadowComponent>&) {}
  static constexpr std::array<std::string_view, 4> Rotations = {"_Rot_000", "_Rot_090", "_Rot_180", "_Rot_270"};

  // The quarter's shadow for a whole turn in degrees, 0 to 359.
  static std::string_view RotationFor(int degrees);
  // The whole degrees of the object's turn about the vertical axis, 0 to 359.
  static int VerticalAngle(const engine::SceneObject& object);

  // The quarter now selected; empty before the first frame.
  std::string_view Current() const noexcept { return _current; }
  // 1 for the selected quarter, 0 for the others.
  int Value(std::string_view rotation) const;

  engine::Handle<engine::WorldSprite> Shadow;
  engine::Handle<engine::SceneObject> ShadowTransform;

 protected:
  void OnUpdate() override;

 private:
  void Apply(int rotation);

  std::string_view _current;
  int _lastRotation = INT_MAX;
  bool _active = false;
};

}  // namespace orbisk
