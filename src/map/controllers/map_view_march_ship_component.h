// A march figure sails across lakes: MapLakeCollider marks a lake's water on the ground, and a figure's
// MapViewMarchShipComponent hides its troops (`_target`) and shows the ship template (`_ship`) under itself from the
// moment it enters a lake until it has left every lake it entered.
#pragma once

#include <string>
#include <vector>

#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/handle.h"
#include "engine/world/collider.h"

namespace orbisk {

// The water of a lake: an ellipse on the ground, `width` by `height` world units around its object.
class MapLakeCollider : public engine::Collider {
 public:
  static void Describe(engine::Members<MapLakeCollider>& members);

  float width = 1, height = 1;

  bool Contains(Vector2 groundPoint) const override;
  // The lakes shown now.
  static const std::vector<MapLakeCollider*>& Active();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

class MapViewMarchShipComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewMarchShipComponent>& members);

  // The ship's template, by name.
  std::string _ship;
  // What the ship stands in for while it sails.
  engine::Handle<engine::SceneObject> _target;

  // A lake's water reached, or left: the ship shows from the first lake in until the last one out.
  void Enter();
  void Exit();
  int Entered() const noexcept { return _entered; }
  bool Sailing() const noexcept { return static_cast<bool>(_shipInstance); }

 protected:
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void Show();
  void Hide();

  engine::Handle<engine::SceneObject> _shipInstance;
  int _entered = 0;
  // The lakes the figure stood in at the last frame.
  std::vector<const MapLakeCollider*> _inside;
};

}  // namespace orbisk
