/*
 * Shows one march and follows it while the window is active. Activation settles which march record
 * to use, hands it to the march item and subscribes one handler to both map march changes and
 * alliance hall convoy updates. That handler ignores other marches, renews the timer, then
 * refreshes the item or goes back.
 */
#include "screens/march/march_info_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/march_item.h"

namespace orbisk {

void MarchInfoTab::Describe(engine::Members<MarchInfoTab>& members) {
  members.Base<Tab>().Field("_marchItem", &MarchInfoTab::_marchItem);
}

void MarchInfoTab::ActivateCore(const std::any& data) {
  const auto* given = std::any_cast<Ref<MarchInfo>>(&data);
  Ref<MarchInfo> march = given ? *given : nullptr;
  if (HistoryMovingForward()) {
    if (_marchItem) _marchItem->ClearTroopsContainer();
  } else if (march) {
    // The given record serves only for its id; the map's current one replaces it, and a march the
    // map no longer has comes back null and closes the window.
    march = State().MapManager().Context().UserMarches().GetMarchInfo(march->MarchId);
  }
  _marchInfo = march;
  // OnMarchChanged dereferences _marchInfo->MarchId unchecked, so a march without an id must not
  // get past this point.
  if (!_marchInfo || !_marchInfo->MarchId) {
    Leave();
    return;
  }
  if (_marchItem) _marchItem->Init(_marchInfo);
  auto& state = State();
  auto changed = [this](const Ref<MarchInfo>& info) { OnMarchChanged(info); };
  state.MapManager().Context().UserMarches().SubscribeOnChanged(Activation(), changed);
  state.AllianceHallManager().SubscribeOnAHConvoyUpdated(Activation(), changed);
  MakeBindReadyAndRebindAll();
}

void MarchInfoTab::OnMarchChanged(const Ref<MarchInfo>& changed) {
  if (!changed || !changed->MarchId || !_marchInfo || !(*changed->MarchId == *_marchInfo->MarchId)) return;
  if (changed->TimerInfo && changed->TimerInfo->Id) {
    // The old timer goes first, so the changed one takes its place under the same id.
    Game::Timers().RemoveTimer(*changed->TimerInfo->Id);
    Game::Timers().AddTimer(changed->TimerInfo);
  }
  switch (static_cast<MarchState>(changed->MarchState)) {
    case MarchState::MovingForward:
    case MarchState::MovingBackward:
    case MarchState::Gathering:
    case MarchState::Reinforcing:
      _marchInfo = changed;
      if (_marchItem) _marchItem->Init(changed);
      break;
    // A returned march has nothing left to follow; states not listed keep the record shown before.
    case MarchState::Returned: Leave(); break;
    default: break;
  }
}

void MarchInfoTab::Leave() {
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MarchInfoTab)
