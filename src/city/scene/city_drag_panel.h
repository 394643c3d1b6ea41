// CityDragPanel: the pointer surface laid over the city view. One finger drags the town along, two pinch its zoom,
// the wheel zooms around the pointer, and a press released on the collider it began on is a click on that
// collider's object. It is normally invisible: unless it is set to draw its rectangle it draws nothing but still takes
// pointers.
#pragma once

#include <vector>

#include "engine/input/event_handlers.h"
#include "engine/scene/handle.h"
#include "engine/ui/graphic.h"

namespace orbisk {

class CityCollider;
class CityViewport;

class CityDragPanel : public engine::ui::Graphic,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IScrollHandler {
 public:
  bool PopulateMesh() const { return _populateMesh; }
  void SetPopulateMesh(bool draw) { SetDrawn(_populateMesh, draw); }

  void SetViewPort(const engine::Handle<CityViewport>& viewport) { _viewport = viewport; }
  // Forgets the pointers that are down (the HUD came back over a gesture that will never end).
  void ResetInput();
  size_t PointerCount() const { return _pointers.size(); }

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnDrag(engine::PointerEvent& event) override;
  void OnPointerUp(engine::PointerEvent& event) override;
  void OnScroll(engine::PointerEvent& event) override;
  void Draw(const engine::ui::GraphicDrawContext& context) override;

 private:
  struct Pointer {
    int id;
    Vector2 position;
  };
  float FirstTwoDistance() const;

  engine::Handle<CityViewport> _viewport;
  engine::Handle<CityCollider> _pressObject;
  float _initialPointersDistance = 0;
  float _initialViewportSize = 0;
  std::vector<Pointer> _pointers;
  bool _populateMesh = false;
};

}  // namespace orbisk
