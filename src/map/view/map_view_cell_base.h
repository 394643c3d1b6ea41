// MapViewCellBase: one thing drawn on the map (an object on a cell, a decor, a shield, a lock mark) and the scene
// instance that shows it. It loads its template through the showing's template provider, takes an instance from
// the template's pool under its parent, places it on its cell, and gives it back.
//
// idle (no context) → filled (a template requested) → showing (an instance) → released (ReleaseView: the instance
// is back in its pool but stays where it is and referenced, so that a cell coming into view may take it without
// any re-parenting) → disposed (Dispose: an instance that nobody took again is parked under "Pool"; idle again).
// The load lifetime is a child of the showing's, so the end of the showing ends every pending load.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "engine/scene/vector_math.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_forward.h"

namespace orbisk {

class MapViewContext;

class MapViewCellBase {
 public:
  virtual ~MapViewCellBase() = default;

  MapPoint Position;
  MapViewContext* ViewContext = nullptr;
  bool ViewReleased = false;

  // False when the name is the one asked for last (nothing is done); a name of none shows nothing.
  bool LoadView(const std::optional<std::string>& name);
  virtual void ReleaseView();
  virtual void Dispose();
  void DisposeView();
  // At once when an instance is there; when a load is pending, once it arrives; else never.
  void SubscribeOnViewReady(const Lifetime& lifetime, std::function<void(const engine::Handle<engine::SceneObject>&)>);
  void SetName();

  const engine::Handle<engine::SceneObject>& View() const noexcept { return _view; }
  // The load lifetime; none before the first template was asked for.
  const Lifetime* LoadLifetime() const { return _load ? &_load->Lifetime() : nullptr; }
  const std::optional<std::string>& RequestedName() const noexcept { return _requested; }

 protected:
  virtual engine::Handle<engine::SceneObject> ParentTransform() const;
  virtual void OnDispose() {}
  virtual void OnSetView() {}
  virtual void OnSetPosition(Vector3 localPosition, engine::Quaternion localRotation, Vector3 localScale);
  // The cell's centre in the map plane.
  Vector3 WorldOf(MapPoint cell) const;

 private:
  void ViewResult(assets::ResourceResult& result);
  bool Live() const;
  void EndLoad();

  std::optional<std::string> _requested;
  std::optional<std::string> _current;
  assets::ResourceResult* _result = nullptr;
  engine::Handle<engine::SceneObject> _view;
  std::optional<LifetimeDefinition> _load;
  std::optional<Signal<engine::Handle<engine::SceneObject>>> _viewReady;
};

}  // namespace orbisk
