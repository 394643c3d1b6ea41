// PointerSurface: an invisible interface rectangle that hands the pointers pressed on it to a world camera (or any
// pointer sink): presses, moves once they drag, releases and the wheel, as screen points. Laid over the whole screen
// under the HUD and the windows, it gives the world only the pointers that the interface does not take. The sink is
// asked for at each event, so that it may come and go (a view loaded later, unloaded while the surface stays); a
// pointer pressed while there was none is not handed on.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "engine/input/event_handlers.h"
#include "engine/motion/pointer_input.h"
#include "engine/ui/graphic.h"

namespace orbisk::engine::ui {

class PointerSurface : public Graphic,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler,
                       public IScrollHandler {
 public:
  using SinkSource = std::function<IPointerSink*()>;

  PointerSurface() = default;
  explicit PointerSurface(SinkSource sink) : _sink(std::move(sink)) {}
  void SetSink(SinkSource sink) { _sink = std::move(sink); }
  // The pointers pressed on it and not yet released.
  size_t PointerCount() const { return _down.size(); }

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;
  // It draws nothing.
  void Draw(const GraphicDrawContext&) override {}

 protected:
  // Forgets the pointers that are down.
  void OnDisabled() override;

 private:
  IPointerSink* Sink() const { return _sink ? _sink() : nullptr; }

  SinkSource _sink;
  std::set<int> _down;
  std::map<int, Vector2> _last;
};

}  // namespace orbisk::engine::ui
