// TutorialOverlay<T>: the one instance of a tutorial overlay (the arrow, the two popups, the input lock) on the
// current stage. GetInstance makes it from its template (T::kTemplate) on first use, and again once the held one has
// been destroyed (with the interface that holds it), and lets T place it (T::Place). An overlay without a parent is
// kept across scene loads; one placed in the interface goes with it.
#pragma once

#include <string>

#include "core/log.h"
#include "core/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/sorting_layer.h"

namespace orbisk {

class UIManager;
namespace engine::ui {
class Canvas;
}

namespace TutorialOverlays {
// The current stage's UI manager, or none while no interface is loaded.
engine::Handle<UIManager> Manager();
// Where the arrow and the popups go: the manager's content, or none.
engine::Handle<engine::SceneObject> UIContent();
// The interface's root canvas object (above the manager), or none.
engine::Handle<engine::SceneObject> UIRootObject();
// Stretches a rectangle over its parent.
void Stretch(engine::SceneObject& object);
// An object's rectangle on the screen, in pixels, whichever way it is turned: the HUD and the overlays have canvases
// of their own units.
Rect ScreenRect(const engine::SceneObject& object);
// Puts an overlay under `parent` (when there is one) at scale one, stretched over it, with a canvas of its own
// (made when it has none) drawn on the layer at the order; returns the canvas.
engine::Handle<engine::ui::Canvas> PlaceOver(engine::Component& overlay,
                                             const engine::Handle<engine::SceneObject>& parent,
                                             engine::ui::SortingLayer layer, int order);
}  // namespace TutorialOverlays

template <class T>
class TutorialOverlay : public engine::Component {
 public:
  // The instance when one exists, without making one: what is not there shows nothing to hide.
  static engine::Handle<T> ExistingInstance() { return engine::Stage::Current().Local<Slot>().instance; }
  // Empty when the template is missing or lacks the component (logged).
  static engine::Handle<T> GetInstance() {
    auto& slot = engine::Stage::Current().Local<Slot>();
    if (slot.instance) return slot.instance;
    auto object = engine::Stage::Current().InstantiateBuiltIn(T::kTemplate);
    auto made = object ? object->template GetComponent<T>() : engine::Handle<T>();
    if (!made) {
      if (object) object->Destroy();
      Log::Error(std::string("The tutorial overlay ") + T::kTemplate + " could not be made");
      return {};
    }
    slot.instance = made;
    made->Place();
    if (!object->Parent()) object->KeepAcrossLoads();
    return made;
  }

 private:
  struct Slot {
    engine::Handle<T> instance;
  };
};

}  // namespace orbisk
