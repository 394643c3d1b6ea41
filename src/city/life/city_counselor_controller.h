// CityCounselorController: the counselor who stands in the city with a speech bubble over it, shown exactly while
// the counselor manager is on. The bubble follows the figure at `_deltaPosition` and grows as the city is zoomed out
// (scale 1 up to a camera size of 10, then size / 10 / 1.1). World pictures are drawn at their own size, whatever
// their transform's scale, so the growth goes to the bubble's picture and to its tap area together: the bubble is
// tapped where it is drawn. CounselorBubbleButton: a tap on the bubble, or on the figure, opens the counselor's tasks,
// unless a window is open.
#pragma once

#include <functional>
#include <optional>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/input/event_handlers.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "state/client_counselor_manager.h"

namespace orbisk {

class CityViewport;
class ICityHost;

class CityCounselorController final : public engine::Component {
 public:
  Vector3 _deltaPosition{0, 1.6f, 0};
  engine::Handle<engine::SceneObject> _counselorObject;
  engine::Handle<engine::SceneObject> _buttonObject;
  // The city's camera, whose size scales the bubble.
  engine::Handle<CityViewport> viewport;
  // The counselor's state and its changes; the player state's manager when left empty.
  std::function<CounselorState()> state;
  std::function<void(const Lifetime&, std::function<void(const CounselorState&)>)> listen;

  // The bubble's scale at a camera size.
  static float BubbleScale(float cameraSize);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(CounselorState state);
  CounselorState Current() const;
  void ScaleBubble(float scale);

  // The bubble's picture size and tap area at scale 1, read at start.
  std::optional<Vector2> _bubbleSize;
  std::optional<Rect> _bubbleArea;
  float _bubbleScale = 1;
};

class CounselorBubbleButton final : public engine::Component, public engine::IPointerClickHandler {
 public:
  // What a tap does; opens the counselor's tasks when left empty.
  std::function<void()> open;
  ICityHost* host = nullptr;

  void OnPointerClick(engine::PointerEvent& event) override;
};

}  // namespace orbisk
