/*
 * Grid events drive the effect: an added or removed cell that qualifies gets its own lifetime
 * definition, and both cases meet in OnViewReady, which waits for the figure's view, loads the
 * effect template and then plays effect and animation together. An arrival plays on the view the
 * cell controller already holds, a departure on a copy taken from that controller's pool. Clearing
 * hangs on two lifetimes, the effect's and the view's, and whichever ends first undoes the changes
 * made to the figure.
 */
#include "map/controllers/map_view_teleport_effect_controller.h"

#include "assets/resources/resource_result.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_cells.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_services.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"

namespace orbisk {

namespace {

// The routine shares ownership of the definition, so it stays alive for the wait. Terminating it
// runs the clearing actions registered on its lifetime, including the one that returns a departing
// copy to the pool.
engine::Routine WaitAndRemove(std::shared_ptr<LifetimeDefinition> definition) {
  co_await engine::WaitSeconds{MapViewTeleportEffectController::EffectSeconds};
  definition->Terminate();
}

// The clip moves only the height, eased over 0.8 seconds. That is shorter than EffectSeconds: with
// 2 seconds for the whole effect, 1.2 remain after the figure's move is done.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float fromY, float toY) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = 0.8f;
  clip->tracks.push_back({"", engine::ClipProperty::PositionY, engine::AnimationCurve::EaseInOut(0, fromY, 0.8f, toY)});
  return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MapViewTeleportEffectController::TeleportController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"Idle", nullptr, 1});
  controller->states.push_back({TeleportInAnimationName, Clip(TeleportInAnimationName, 3.0f, 0.0f), 1});
  controller->states.push_back({TeleportOutAnimationName, Clip(TeleportOutAnimationName, 0.0f, 40.0f), 1});
  controller->defaultState = "Idle";
  return controller;
}

// The object type alone is not enough: a city that comes without the notification flag, as with a
// loaded area, is turned away here, so moving the map does not set off teleports.
bool MapViewTeleportEffectController::Qualifies(const MapCell& cell, bool isNotification) {
  const auto type = static_cast<KingdomCellObjectType>(cell.ObjectType());
  return isNotification && (type == KingdomCellObjectType::UserCity || type == KingdomCellObjectType::PassiveRuins);
}

void MapViewTeleportEffectController::Initialize() {
  auto& grid = KingdomManager().Grid();
  grid.SubscribeOnCellRemove(LifeTime(), [this](const Ref<MapCell>& cell, bool isNotification) {
    if (cell) CellRemoveHandler(*cell, isNotification);
  });
  grid.SubscribeOnCellAdded(LifeTime(), [this](const Ref<MapCell>& cell, bool isNotification) {
    if (cell) CellAddHandler(*cell, isNotification);
  });
}

void MapViewTeleportEffectController::CellAddHandler(const MapCell& cell, bool isNotification) {
  if (!Qualifies(cell, isNotification)) return;
  auto* cells = Get<MapViewCellController>();
  // The arrival needs a view at the point at the moment of the event. Without one the handler
  // leaves before it defines a lifetime, so nothing has to be undone.
  auto* view = cells ? cells->Get({cell.X, cell.Y}) : nullptr;
  if (!view) return;
  OnViewReady(*view, Lifetimes::Define(LifeTime()), TeleportInAnimationName, false);
}

void MapViewTeleportEffectController::CellRemoveHandler(const MapCell& cell, bool isNotification) {
  if (!Qualifies(cell, isNotification)) return;
  auto* cells = Get<MapViewCellController>();
  // The old view is only asked for as proof that the cell is in view; the effect is never attached
  // to it, since it goes with its cell.
  if (!cells || !cells->Get({cell.X, cell.Y})) return;
  auto definition = Lifetimes::Define(LifeTime());
  auto copy = MapViewCellController::CellFactory().Pop();
  copy->SetContent(ViewContext(), cell);
  // The count goes up here and down in the action below, so each copy is counted once, however its
  // definition ends: time up, no load lifetime, or the map closing.
  ++_departures;
  // The action is registered before the definition is moved into OnViewReady, because that call
  // may terminate it at once. Dispose comes before Push so that the pool gets the copy back
  // emptied.
  definition.Lifetime().AddAction([this, copy] {
    copy->Dispose();
    MapViewCellController::CellFactory().Push(copy);
    --_departures;
  });
  OnViewReady(*copy, std::move(definition), TeleportOutAnimationName, true);
}

void MapViewTeleportEffectController::OnViewReady(MapViewCell& cell, LifetimeDefinition definition,
                                                  const char* animationName, bool disposeShield) {
  // A cell without a load lifetime has no view to wait for. Terminating the definition here gives
  // a departing copy back immediately.
  const auto* viewLifetime = cell.LoadLifetime();
  if (!viewLifetime) {
    definition.Terminate();
    return;
  }
  // Several callbacks and the waiting routine need the same definition, so it moves into shared
  // ownership. The view's lifetime is copied by value for the same reason: the callbacks run after
  // this method has returned.
  auto shared = std::make_shared<LifetimeDefinition>(std::move(definition));
  const Lifetime lifetime = *viewLifetime;
  cell.SubscribeOnViewReady(lifetime, [this, &cell, shared, animationName, disposeShield,
                                       lifetime](const engine::Handle<engine::SceneObject>& view) {
    auto& result = ViewContext().TemplateProvider().GetTemplate(TeleportVfxPath);
    result.LoadAsync(lifetime, [this, &cell, shared, animationName, disposeShield, lifetime,
                                view](assets::ResourceResult& loaded) {
      auto* routines = Services().routines;
      if (loaded.IsError() || !view) {
        // Without its effect the departing copy still goes when the effect would have ended, rather than
        // standing on the cell the city has left until the map closes.
        if (disposeShield && routines) {
          const auto routine = routines->StartRoutine(WaitAndRemove(shared));
          lifetime.AddAction([routines, routine] { routines->StopRoutine(routine); });
        }
        return;
      }
      // The same flag that marks a departure chooses the shield's direction: it disappears with a
      // leaving city and appears with an arriving one.
      if (cell.ShieldCell) {
        if (disposeShield) {
          cell.ShieldCell->Disappear();
        } else {
          cell.ShieldCell->Appear();
        }
      }
      auto root = loaded.Instantiate<assets::TemplateRoot>(view);
      if (!root) return;
      auto effect = root->ObjectHandle();
      effect->SetName(TeleportVfxName);
      // The figure goes back to its pool at the height it had.
      const float height = view->Transform().LocalPosition().y;
      auto animator = view->AddComponent<engine::Animator>();
      // The controller is built at the first effect and reused by later ones until OnDispose drops
      // it.
      if (!_animatorController) _animatorController = TeleportController();
      animator->SetController(_animatorController);
      animator->Play(animationName);
      engine::RoutineHandle routine;
      // The wait starts only now, once the effect stands on the figure, so time spent on loading
      // does not shorten the two seconds.
      if (routines) routine = routines->StartRoutine(WaitAndRemove(shared));
      const auto& transforms = ViewContext().TransformProvider();
      // The effect is cleared when its time is up, or earlier when the figure's view ends: the arrival's figure
      // stays on its cell, and its rings would otherwise stand over the city until the map closes.
      const Lifetime played =
          shared->IsTerminated() ? lifetime : Lifetimes::CreateIntersection({lifetime, shared->Lifetime()}).Lifetime();
      // This undoes the effect in order: the effect object goes to the pool, the animator is
      // removed, and only then is the height restored, so that the animator cannot move the figure
      // again. A figure that stood at height 0 and was rising towards 40 is put back at 0, with
      // its current x and z kept. Objects already being destroyed are left alone.
      played.AddAction([&loaded, view, height, effect, animator, routines, routine, &transforms] {
        if (effect && !effect->IsDestroyPending()) {
          if (loaded.IsInstantiated(effect)) loaded.Release(effect);
          transforms.AddToPool(*effect);
        }
        if (animator) animator->Destroy();
        if (view && !view->IsDestroyPending()) {
          const Vector3 at = view->Transform().LocalPosition();
          view->Transform().SetLocalPosition({at.x, height, at.z});
        }
        // When the view ends before the two seconds are up, the wait is still running and has to
        // be stopped.
        if (routines && routine) routines->StopRoutine(routine);
      });
    });
  });
}

void MapViewTeleportEffectController::OnDispose() { _animatorController.reset(); }

}  // namespace orbisk
