/*
 * Turns a template name into a placed scene instance and hands that instance back later. LoadView
 * drops the old view, opens a load lifetime and asks the template provider; ViewResult then
 * instantiates, runs OnSetView and OnSetPosition, and last tells the waiting subscribers.
 * ViewContext and Position must be set before LoadView, because loading and placing read them.
 */
#include "map/view/map_view_cell_base.h"

#include "assets/resources/resource_result.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "state/map/map_context.h"

namespace orbisk {

bool MapViewCellBase::LoadView(const std::optional<std::string>& name) {
  if (name == _requested) return false;
  DisposeView();
  _requested = name;
  if (!name) return true;
  // The lifetime and the ready signal exist before LoadAsync, so a result that arrives at once
  // already finds them.
  _load.emplace(Lifetimes::Define(ViewContext->LifeTime()));
  _viewReady.emplace(_load->Lifetime());
  auto& result = ViewContext->TemplateProvider().GetTemplate(*name);
  result.LoadAsync(_load->Lifetime(), [this](assets::ResourceResult& loaded) { ViewResult(loaded); });
  return true;
}

void MapViewCellBase::ViewResult(assets::ResourceResult& result) {
  // A failed or unfinished result leaves the cell without a view, but the name stays requested.
  if (!result.IsCompleted() || result.IsError()) return;
  auto root = result.Instantiate<assets::TemplateRoot>(ParentTransform());
  if (!root) return;
  _result = &result;
  _view = root->ObjectHandle();
  _current = _requested;
  OnSetView();
  auto pattern = result.GetTemplate();
  // The pose is read from the template when there is one, since a reused instance may still carry
  // the position and turn of its last cell.
  const auto& own = pattern ? pattern->Transform() : _view->Transform();
  OnSetPosition(own.LocalPosition(), own.LocalRotation(), own.LocalScale());
  if (_viewReady) _viewReady->Fire(_view);
}

void MapViewCellBase::EndLoad() {
  // _load is emptied before the termination, so whatever that sets off already sees no pending
  // load.
  if (auto load = std::exchange(_load, std::nullopt)) load->Terminate();
  _viewReady.reset();
}

// An instance destroyed with its scene (the game ending, say) is only forgotten.
bool MapViewCellBase::Live() const { return _view && !_view->IsDestroyPending() && _result; }

void MapViewCellBase::ReleaseView() {
  ViewReleased = true;
  EndLoad();
  // The handle and the result are kept: DisposeView needs both to find out whether the instance
  // was taken again.
  if (Live() && _result->IsInstantiated(_view)) _result->Release(_view);
}

void MapViewCellBase::DisposeView() {
  EndLoad();
  if (Live() && ViewContext) {
    const auto& transforms = ViewContext->TransformProvider();
    // A view still held is given back and parked. After a release, IsInstantiated tells the two
    // cases apart: false means the instance lies unused and is parked, true means another cell
    // took it, so it must not be moved.
    if (!ViewReleased) {
      if (_result->IsInstantiated(_view)) _result->Release(_view);
      transforms.AddToPool(*_view);
    } else if (!_result->IsInstantiated(_view)) {
      transforms.AddToPool(*_view);
    }
  }
  _view = {};
  _result = nullptr;
  _current.reset();
  _requested.reset();
}

void MapViewCellBase::Dispose() {
  // OnDispose runs while the view and the context are still there; the context goes only after
  // DisposeView, which parks the instance through it.
  OnDispose();
  DisposeView();
  ViewContext = nullptr;
  ViewReleased = false;
}

void MapViewCellBase::SubscribeOnViewReady(const Lifetime& lifetime,
                                           std::function<void(const engine::Handle<engine::SceneObject>&)> handler) {
  if (_view && !ViewReleased) {
    handler(_view);
  } else if (_load && _viewReady) {
    _viewReady->Subscribe(lifetime, std::move(handler));
  }
}

void MapViewCellBase::SetName() {
  if (!_view) return;
  std::string name = _view->Name();
  // Drops an earlier prefix so that names don't grow with reuse: "old :: Tree(Clone)" is cut after
  // the separator to "Tree(Clone)", then to "Tree".
  if (const auto at = name.find(" :: "); at != std::string::npos) name = name.substr(at + 4);
  for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
  _view->SetName(Position.ToString() + " :: " + name);
}

engine::Handle<engine::SceneObject> MapViewCellBase::ParentTransform() const {
  return ViewContext->TransformProvider().CellTransform();
}

Vector3 MapViewCellBase::WorldOf(MapPoint cell) const {
  return DVector3Ex::ToVector3(ViewContext->Converter().MapToWorld(cell));
}

void MapViewCellBase::OnSetPosition(Vector3, engine::Quaternion, Vector3) {
  const Vector3 world = WorldOf(Position);
  auto& transform = _view->Transform();
  // Only x and z come from the cell; the height stays as the instance has it.
  transform.SetLocalPosition({world.x, transform.LocalPosition().y, world.z});
}

}  // namespace orbisk
