/*
 * Turns the march id given to Show into a march, a recall card and a timer, then waits for the
 * march to change. The popup's own action and the card's applyAction both end in RecallMarch,
 * which sends the request and leaves the popup open; the subscription set up in Show does the
 * closing. _marchId is the switch for all of this: while it is null, HasMarch is false and
 * RecallMarch does nothing.
 */
#include "screens/march/recall_march_content.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/timer_widget.h"

namespace orbisk {

void RecallMarchContent::Describe(engine::Members<RecallMarchContent>& members) {
  members.Base<PopupContent>()
      .Field("_timer", &RecallMarchContent::_timer)
      .Field("_itemWidget", &RecallMarchContent::_itemWidget)
      .Property("HasMarch", &RecallMarchContent::HasMarch)
      .ForCode()
      .Action("RecallMarch", &RecallMarchContent::RecallMarch)
      .ForCode();
}

void RecallMarchContent::Show(const std::any& data) {
  const auto* id = std::any_cast<MarchId>(&data);
  if (!id) {
    _marchId = nullptr;
    return;
  }
  _marchId = MakeRef<MarchId>(*id);
  auto& state = State();
  auto& marches = state.MapManager().Context().UserMarches();
  _marchInfo = marches.GetMarchInfo(_marchId);
  if (!_marchInfo) {
    // The march has ended meanwhile: there is nothing to recall.
    _marchId = nullptr;
    return;
  }
  _item = state.Inventory().GetEx(EnumName(ItemKind::CardRecallMarch));
  if (_itemWidget && _item) {
    // Without a card in stock the card is offered for gold, and applied as soon as it is bought.
    Ref<ShopItemDescriptor> article;
    // The shop article is used only with no card in stock and an article found for it. With 3
    // cards, or with 0 cards and no article, the widget gets the inventory item itself.
    if (_item->Count == 0 && Game::HasData() && Game::Data().TryGetShopItemById(_item->Itemid.Value(), article) &&
        article) {
      _itemWidget->Init(*article, true);
    } else {
      _itemWidget->Init(*_item);
    }
    // The widget keeps this action, so it holds a handle to the popup and tests it before the call
    // instead of capturing a bare pointer.
    _itemWidget->applyAction = [self = engine::HandleOf(*this)](const ItemId&) {
      if (self) self->RecallMarch();
    };
    _itemWidget->SetAutoApply(true);
    _itemWidget->Object().SetActive(true);
    _itemWidget->MakeBindReadyAndRebindAll();
  }
  // A march may come without a timer or without a timer id; the widget is then left as it is. The
  // timer is inverted only for a march on its way back.
  if (_timer && _marchInfo->TimerInfo && _marchInfo->TimerInfo->Id) {
    _timer->Initialize(*_marchInfo->TimerInfo->Id);
    _timer->SetInverse(_marchInfo->MarchState == static_cast<std::int32_t>(MarchState::MovingBackward));
  }
  PopupContent::Show(data);
  if (_marchInfo->DestinationLocation) {
    state.MapManager()
        .Context()
        .CurrentKingdom()
        .Request()
        .RequestCell(*_marchInfo->DestinationLocation)
        ->Then(Showing(), [this](const Ref<KingdomCellObjectRpc>& cell) { _destCell = cell; });
  }
  marches.SubscribeOnChanged(Showing(), [this](const Ref<MarchInfo>& changed) {
    // Ids are compared by value, since the changed march may carry another MarchId object. Any
    // change to this march closes the popup, not just one caused by the recall.
    if (changed && changed->MarchId && _marchId && *changed->MarchId == *_marchId) CloseSelf();
  });
  MakeBindReadyAndRebindAll();
}

void RecallMarchContent::RecallMarch() {
  if (!_marchId) return;
  // The popup closes when the march's change arrives; a refusal leaves the march and the popup as they were.
  State().MapManager().Context().UserMarches().RecallMarch(_marchId);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RecallMarchContent)
