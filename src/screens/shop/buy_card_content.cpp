/*
 * Fills a popup with the shop article of one card and wires that card's callback to the opener's
 * action. Show copies the opener's record, reaches the article through the player's inventory
 * entry for the card, and installs one of two callbacks, chosen by BuyAndApply. Either callback
 * closes the popup before it runs the opener's action.
 */
#include "screens/shop/buy_card_content.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

void BuyCardContent::Describe(engine::Members<BuyCardContent>& members) {
  members.Base<PopupContent>().Field("_itemCardWidget", &BuyCardContent::_itemCardWidget);
}

void BuyCardContent::Show(const std::any& data) {
  // The pointer form of any_cast gives null when the data holds another type; the popup's own Show
  // is then never reached.
  const auto* record = std::any_cast<Data>(&data);
  if (!record || !_itemCardWidget || !Game::HasData()) return;
  _data = *record;
  const std::string name(EnumName(_data.itemKind));
  const auto owned = State().Inventory().GetEx(name);
  Ref<ShopItemDescriptor> article;
  if (!Game::Data().TryGetShopItemById(ItemId(owned->Itemid).CroppedId(), article) || !article) {
    // The game data sell every card an opener names; without its article there is nothing to offer.
    Log::Format(LogType::Error, "No shop article for the card {0}", {name}, this);
    return;
  }
  auto& card = *_itemCardWidget;
  card.Init(*article, true);
  card.SetAutoApply(_data.BuyAndApply);
  // Both are cleared so that a callback from an earlier showing in the other mode can't linger.
  card.applyAction = nullptr;
  card.buyAction = nullptr;
  const auto self = engine::HandleOf(*this);
  if (_data.BuyAndApply) {
    card.applyAction = [self](const ItemId&) {
      if (!self) return;
      // Copied out before CloseSelf, so that running it no longer depends on the popup or its
      // _data.
      auto action = self->_data.OnApplyAction;
      self->CloseSelf();
      if (action) action();
    };
  } else {
    card.buyAction = [self](const ItemId&) {
      if (!self) return;
      auto action = self->_data.OnBuyAction;
      self->CloseSelf();
      if (action) action();
    };
  }
  card.MakeBindReadyAndRebindAll();
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BuyCardContent)
