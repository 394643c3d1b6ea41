/*
 * Resolves an active booster's card into a timer record and an item id, and computes the bound
 * icon, text and progress from those two. Nothing computed is stored: the getters ask the game's
 * clock when they are read, so a rebind is enough to refresh them. Either part can be missing
 * without affecting the other.
 */
#include "ui/widgets/game/generic_boost_timer_widget.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/messages/timer_info_ex.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void GenericBoostTimerWidget::Describe(engine::Members<GenericBoostTimerWidget>& members) {
  members.Property("BoostIcon", &GenericBoostTimerWidget::BoostIcon)
      .ForCode()
      .Property("TimerProgress", &GenericBoostTimerWidget::TimerProgress)
      .Property("TimerText", &GenericBoostTimerWidget::TimerText)
      .Property("BoostDescription", &GenericBoostTimerWidget::BoostDescription);
}

// A null card clears both parts, so a reused widget keeps nothing of its former booster. The
// rebind comes last because it makes the bindings read the new state.
void GenericBoostTimerWidget::Init(const Ref<ActiveBoosterCardData>& card) {
  _timerInfo = card && card->TimerId ? Game::Timers().GetTimerInfo(*card->TimerId) : nullptr;
  _item.reset();
  if (card && !card->BoosterId.empty()) _item.emplace(card->BoosterId.Value());
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite GenericBoostTimerWidget::BoostIcon() const {
  return _item ? WidgetServices::Icons().LoadIcon(*_item, false) : nullptr;
}

float GenericBoostTimerWidget::TimerProgress() const {
  return _timerInfo ? static_cast<float>(TimerInfoEx::Progress(*_timerInfo, Game::TimeSource())) : 0.0f;
}

std::string GenericBoostTimerWidget::TimerText() const {
  if (!_timerInfo) return {};
  return DataFormatEx::ToTimeString(TimerInfoEx::SecondsToFinish(*_timerInfo, Game::TimeSource().Now()), false);
}

std::string GenericBoostTimerWidget::BoostDescription() const {
  return _item && Game::HasData() ? ItemIdEx::GetLocalizedDescription(Game::Data(), *_item) : std::string();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericBoostTimerWidget)
