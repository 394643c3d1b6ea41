/*
 * Fills the two gem popups and runs their buttons. Show receives an untyped record, keeps a copy,
 * works out what the bindings need from it and then rebinds, so the property getters read the kept
 * copy and not the argument. In GemInfoContent the record also brings the callbacks that Remove
 * and Insert run after stepping back. GemExtractContent finds the gem by its slot number, counts
 * the knives good enough for its rarity, and either sends a destroy request or opens the item
 * shop.
 */
#include "screens/shop/gem_popups.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "services/analytics/analytics.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void GemInfoContent::Describe(engine::Members<GemInfoContent>& members) {
  using Self = GemInfoContent;
  members.Base<PopupContent>()
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("GemIcon", &Self::GemIcon)
      .Property("GemName", &Self::GemName)
      .Property("GemCount", &Self::GemCount)
      .Property("CanFuse", &Self::CanFuse)
      .ForCode()
      .Property("Rarity", &Self::Rarity)
      .Property("WindowState", &Self::WindowState)
      .Action("Remove", &Self::Remove)
      .Action("Insert", &Self::Insert)
      .Action("Fuse", &Self::Fuse)
      .ForCode();
}

// The insert action is tested first, so a record that carries both actions opens as Insert. Fuse
// is never a result here.
GemInfoPopupState GemInfoContent::StateOf(const Data& data) {
  if (data.InsertAction) return GemInfoPopupState::Insert;
  if (data.RemoveAction) return GemInfoPopupState::Remove;
  return GemInfoPopupState::Info;
}

// The descriptor is found by the cropped id, which covers the gem's levels together; the full id
// then picks one level. The boosts are copied, so the result does not point into the game data.
std::vector<SimpleBoostValue> GemInfoContent::GemBoosts(const GameDataStorage& gameData, const ItemId& gem) {
  std::vector<SimpleBoostValue> boosts;
  const auto descriptor = gameData.GetGemDescriptor(gem.CroppedId());
  if (!descriptor) return boosts;
  for (const auto& level : descriptor->Levels) {
    if (!level || level->GemId.Value() != gem.Str()) continue;
    for (const auto& boost : level->Boosts)
      if (boost) boosts.push_back(*boost);
    // The first level with this id decides; later ones are not added to it.
    break;
  }
  return boosts;
}

void GemInfoContent::Show(const std::any& data) {
  // The pointer form of any_cast gives null for a record of another type or an empty one, where
  // the reference form would throw. Both cases leave _data empty, and the getters that test
  // _data.Gem then return their empty values.
  const auto* record = std::any_cast<Data>(&data);
  if (!record || !record->Gem) {
    _data = {};
    return;
  }
  _data = *record;
  _state = StateOf(_data);
  const ItemId gem(_data.Gem->Itemid);
  title = Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), gem) : std::string();
  _bonuses = Game::HasData() ? GemBoosts(Game::Data(), gem) : std::vector<SimpleBoostValue>{};
  // The popup can be shown again for another gem, so the rows of the last one go before the new
  // ones are added.
  AnItemsPanel::ClearContainer(_itemsContainer);
  if (_itemsContainer && _itemTemplate) {
    AnItemsPanel::FillItems<BoostItemWidget, SimpleBoostValue>(
        _itemsContainer, _itemTemplate, _bonuses,
        [](BoostItemWidget& row, const SimpleBoostValue& boost) { row.Initialize(boost); }, {}, -1);
  }
  // The rebind reads the properties, so _data, _state, title and _bonuses have to be set before
  // it.
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

IconPreloader::Sprite GemInfoContent::GemIcon() const {
  return _data.Gem ? WidgetServices::Icons().LoadIcon(*_data.Gem) : nullptr;
}

std::string GemInfoContent::GemName() const {
  return _data.Gem && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_data.Gem->Itemid))
                                      : std::string();
}

// A stack of 3 reads "x3"; without a gem the text is empty.
std::string GemInfoContent::GemCount() const { return _data.Gem ? "x" + std::to_string(_data.Gem->Count) : ""; }

ItemRarityKind GemInfoContent::Rarity() const {
  return _data.Gem ? ItemId(_data.Gem->Itemid).Rarity() : ItemRarityKind::None;
}

void GemInfoContent::Remove() {
  if (!AcceptsInput()) return;
  // Copied before Back, so the call below does not depend on _data staying as it was through the
  // navigation.
  const auto action = _data.RemoveAction;
  if (UIManager* manager = Manager()) manager->Back();
  if (action) action();
}

void GemInfoContent::Insert() {
  if (!AcceptsInput() || !_data.Gem) return;
  const auto action = _data.InsertAction;
  // The id is taken before the two steps back for the same reason as the action. The action still
  // runs when there is no manager to navigate with.
  GemId gem;
  gem.Id = _data.Gem->Itemid;
  if (UIManager* manager = Manager()) {
    manager->Back();
    manager->Back();
  }
  if (action) action(gem);
}

void GemExtractContent::Describe(engine::Members<GemExtractContent>& members) {
  using Self = GemExtractContent;
  members.Base<PopupContent>()
      .Property("Name", &Self::Name)
      .Property("Icon", &Self::Icon)
      .Property("Rarity", &Self::Rarity)
      .Property("Count", &Self::Count)
      .Action("OnDestroyGemClicked", &Self::OnDestroyGemClicked)
      .Action("OnExtractGem", &Self::OnExtractGem);
}

// Only the final character counts: an id ending in "3" gives 3, one ending in "12" gives 2. The
// empty id is caught first because back() on an empty view is undefined.
std::int32_t GemExtractContent::KnifeRarity(std::string_view knifeId) {
  if (knifeId.empty()) return 0;
  const char last = knifeId.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

// Adds up the counts of the stacks, not the number of stacks. For a gem of rarity value 3, stacks
// of 2 knives ending in 2, 5 ending in 3 and 1 ending in 4 give 5 + 1 = 6. Null entries and empty
// ids are skipped.
std::uint64_t GemExtractContent::UsableKnives(const std::vector<Ref<InventoryItem>>& items, ItemRarityKind gemRarity) {
  std::uint64_t knives = 0;
  for (const auto& item : items) {
    if (!item || item->Itemid.Value().empty()) continue;
    const std::string_view id = item->Itemid.Value();
    if (ItemId(id).Kind() != ItemKind::Knife) continue;
    if (KnifeRarity(id) >= static_cast<std::int32_t>(gemRarity)) knives += item->Count;
  }
  return knives;
}

void GemExtractContent::Show(const std::any& data) {
  UIManager* manager = Manager();
  // Tested before the record is read, so a back step closes the popup whatever data comes with it.
  if (manager && manager->GetHistoryDirection() == UIHistoryMoveDirection::Backward) {
    CloseSelf();
    return;
  }
  const auto* record = std::any_cast<Data>(&data);
  if (!record || !record->Item) return;
  _data = *record;
  // Cleared first, since an earlier show may have left its gem here. If no filled slot matches,
  // _gem stays empty, the name is empty and the rarity is None.
  _gem.reset();
  for (const auto& slot : _data.Item->InsertedGems) {
    // Slots are matched by their own number, not by their position in InsertedGems.
    if (slot && slot->GemId && slot->SlotNumber == _data.GemSlot) {
      _gem.emplace(slot->GemId->Id);
      break;
    }
  }
  // The knives as produced up to now.
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : State().Inventory().AllItems())
    if (item && !item->Itemid.Value().empty()) items.push_back(State().Inventory().GetEx(item->Itemid.Value()));
  // Rarity() reads _gem, so the count must come after the slot search.
  _knives = UsableKnives(items, Rarity());
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

std::string GemExtractContent::Name() const {
  return _gem && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), *_gem) : std::string();
}

IconPreloader::Sprite GemExtractContent::Icon() const {
  return _gem ? WidgetServices::Icons().LoadIcon(*_gem, false) : nullptr;
}

std::string GemExtractContent::Count() const {
  const std::string args[] = {std::to_string(_knives)};
  return FormatComposite(LocalizationTerms::Get("GemExtractKnifeCount"), args);
}

void GemExtractContent::OnDestroyGemClicked() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_data.Item || !_data.Item->UID) return;
  auto request = MakeRef<DestroyGemRequest>();
  request->EquipmentItemUid = _data.Item->UID;
  request->GemSlot = _data.GemSlot;
  // The callback holds a plain this, so it must not run once the popup is gone; Showing() is the
  // scope handed over to limit it. The popup steps back only on a positive answer, and otherwise
  // stays open with an error.
  rpc->DestroyGem(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      if (UIManager* manager = Manager()) manager->Back();
      return;
    }
    // Without an answer object there is no message id to read, so a default one is shown.
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  });
}

void GemExtractContent::OnExtractGem() {
  OpenItemShop(_data);
  Analytics::LogOpenShop("PurchaseShopItems", "GemExtractContent");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GemInfoContent)
ORBISK_REGISTER_COMPONENT(orbisk::GemExtractContent)
