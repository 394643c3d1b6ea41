// GenericBoostTimerWidget: the card of an active booster with its remaining time. It reads the timer once, when set
// up; its owner rebinds it to move the time on. A timer the timer table does not hold shows no time and no progress.
#pragma once

#include <optional>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericBoostTimerWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericBoostTimerWidget>& members);

  void Init(const Ref<ActiveBoosterCardData>& card);

  IconPreloader::Sprite BoostIcon() const;
  float TimerProgress() const;
  std::string TimerText() const;
  std::string BoostDescription() const;
  const Ref<TimerInfo>& Timer() const noexcept { return _timerInfo; }

 private:
  Ref<TimerInfo> _timerInfo;
  std::optional<ItemId> _item;
};

}  // namespace orbisk
