// TopTimersUIPanel: the HUD's list of running timers, a TimerWidget row each, that collapses to one summary row (the
// timer that ends first and how many run) and expands again. Sizes are set at the end of the frame in which rows
// came or went, so that the layout has them.
#pragma once

#include <memory>
#include <optional>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "screens/hud_panels/timer_rows.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/widgets/game/timer_widget.h"

namespace orbisk {

class TopTimersUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TopTimersUIPanel>& members);

  void HidePanel();
  void ShowPanel();
  bool IsRestored() const noexcept { return _isRestored; }
  static bool CanAddTimer(TimerKind kind) { return TimerRows::CanAddTimer(kind); }
  const TimerRows* Rows() const { return _rows.get(); }
  // The height the scroll area is animated or set to.
  float ScrollHeight() const noexcept { return _height; }

  engine::Handle<TimerWidget> timerTemplate;
  engine::Handle<engine::SceneObject> timersContainer;
  engine::Handle<engine::SceneObject> scrollArea;
  engine::Handle<engine::SceneObject> viewport;
  float maxHeight = 300;
  float itemHeight = 100;
  engine::Handle<TimerWidget> summaryTemplate;
  engine::Handle<engine::SceneObject> summaryRow;
  engine::Handle<engine::ui::Text> summaryText;
  engine::Handle<engine::SceneObject> buttonHide;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnDestroyed() override;

 private:
  float ExpandedHeight() const;
  void SetHeight(float height);
  void Animate(float to, std::function<void()> done);
  void ResizeLater();
  void Resize();
  void RefreshSummary();

  std::unique_ptr<TimerRows> _rows;
  std::optional<LifetimeDefinition> _listening;
  bool _isRestored = true;
  bool _resizePending = false;
  float _height = 0;
  struct Animation {
    float from = 0, to = 0, duration = 0, elapsed = 0;
    std::function<void()> done;
  };
  std::optional<Animation> _animation;
};

}  // namespace orbisk
