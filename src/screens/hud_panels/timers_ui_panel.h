// TimersUIPanel: the running timers in a side panel that slides in and out, a TimerWidget row each, scrolled when
// they are more than fit, with shadows that fade in at the end of the list that has more to show.
#pragma once

#include <memory>
#include <optional>

#include "core/lifetime.h"
#include "engine/render/color.h"
#include "engine/ui/scroll_view.h"
#include "screens/hud_panels/timer_rows.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/fades/fade_control.h"
#include "ui/widgets/game/timer_widget.h"

namespace orbisk {

class TimersUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TimersUIPanel>& members);

  void Fade();
  void OnScrollviewValueChanged();
  bool ShowScrollviewElements() const;
  engine::Color ShadowTopColor() const;
  engine::Color ShadowDownColor() const;
  const TimerRows* Rows() const { return _rows.get(); }

  engine::Handle<TimerWidget> timerTemplate;
  engine::Handle<engine::SceneObject> timersContainer;
  engine::Handle<FadeControl> fadeControl;
  engine::Handle<engine::SceneObject> fadeButton;
  engine::Handle<engine::SceneObject> fadeArrow;
  engine::Handle<engine::SceneObject> scrollview;
  engine::Handle<engine::ui::ScrollView> scrollrect;
  float maxHeight = 600;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnDestroyed() override;

 private:
  void Listen();
  void RowsChanged();
  void Layout();
  void TurnArrow(float degrees);
  float ScrollPosition() const;

  std::unique_ptr<TimerRows> _rows;
  std::optional<LifetimeDefinition> _listening;
  bool _layoutPending = false;
};

}  // namespace orbisk
