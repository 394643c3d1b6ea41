// RootBase: the root of a game state's scene (city, kingdom map, map of kingdoms, login): its HUD layer, its main
// camera and the child roots that are switched on and off with it when the state changes.
#pragma once

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class RootBase : public engine::Component {
 public:
  static void Describe(engine::Members<RootBase>& members);

  engine::Handle<engine::SceneObject> hud;
  engine::Handle<engine::SceneObject> mainCamera;

  // A plain root switches its own object too; a subclass's own object stays as it is, only its child roots follow.
  void Activate() { Switch(true); }
  void Deactivate() { Switch(false); }
  // Deactivates, then unloads the scene that holds the root.
  void Unload();
  void AddChild(const engine::Handle<engine::SceneObject>& object);
  const std::vector<engine::Handle<engine::SceneObject>>& Roots() const noexcept { return _roots; }

  // A new, inactive object of that name carrying a new T.
  template <class T>
  static engine::Handle<T> CreateRoot(const std::string& name) {
    auto object = engine::SceneObject::Create(name);
    object->SetActive(false);
    return object->AddComponent<T>();
  }

 private:
  void Switch(bool active);

  std::vector<engine::Handle<engine::SceneObject>> _roots;
};

}  // namespace orbisk
