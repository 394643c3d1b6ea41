// FadeControl: a panel that slides out across one border of the screen and back (the map HUD's side panels, the
// timer panel). Its value runs from 0 (in, where it was laid out at its first frame) to 1 (out, `size` units past,
// plus its own height when resizable); each frame covers 7 × the frame's time of the distance left. A panel that is
// not active moves at once, and one disabled mid-slide lands at the slide's end. A panel that a row or column lays out
// takes the place the layout gives it as its place in, each time the layout gives one, and stays slid from there.
#pragma once

#include <functional>
#include <vector>

#include "core/enum_names.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/layout_source.h"

namespace orbisk {

enum class BorderAlignment : int32_t { Left, Right, Top, Bottom };
ORBISK_ENUM_NAMES(BorderAlignment, Left, Right, Top, Bottom)

class FadeControl : public engine::Component, public engine::ui::ILayoutController {
 public:
  static void Describe(engine::Members<FadeControl>& members);
  ~FadeControl() override;

  // The enabled panels, and every live one that joins the global list (the map HUD slides them all).
  static const std::vector<FadeControl*>& ActiveList();
  static const std::vector<FadeControl*>& AllList();

  BorderAlignment align = BorderAlignment::Left;
  float size = 0;
  bool resizable = false;
  bool addToGlobalList = true;

  void FadeIn() { FadeTo(0); }
  void FadeOut() { FadeTo(1); }
  // 0 in, 1 out: the value rounded, a half to the even side.
  int FadePosition() const;
  float FadeValue() const noexcept { return _currentFadeVal; }
  bool IsSliding() const noexcept { return _sliding; }
  // Told each slide step's value.
  void SetParralelAction(std::function<void(float)> action) { _parralelFadeAction = std::move(action); }

  // After its parent's layout has placed it: that place is where it slides from.
  void Apply(int axis) override;
  bool ControlsSelf() const override { return true; }

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnStart() override;
  void OnResized() override;

 private:
  static constexpr float kSpeed = 7;
  void FadeTo(float target);
  engine::Routine Slide(float target);
  float Size() const;
  void Place();

  float _target = 0, _currentFadeVal = 0;
  bool _sliding = false, _started = false;
  engine::RoutineHandle _fadeRoutine;
  Vector2 _startPosition{};
  // Where it last put itself: a layout that put it elsewhere gave it a new place in.
  Vector2 _placed{};
  std::function<void(float)> _parralelFadeAction;
};

}  // namespace orbisk
