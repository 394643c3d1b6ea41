/*
 * Keeps a count of owned items per rarity for one ingredient, together with the rarity that is
 * chosen. Init takes the counts once, and the getters and bound actions read them from the array,
 * so a changed inventory shows after another Init. A tap goes through OnClick to the screen's
 * handler, then to the OnPicked listeners, and at last to the entry's own state.
 */
#include "ui/widgets/game/generic_item_list_widget.h"

#include "core/frame_dispatcher.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = GenericItemListWidget;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("preferSmallIcon", &Self::preferSmallIcon)
      .ForCode()
      .Field("rarityItems", &Self::rarityItems)
      .Property("ItemIcon", &Self::ItemIcon)
      .Property("HaveCount", &Self::HaveCount)
      .Property("Name", &Self::Name)
      .Property("Description", &Self::Description)
      .ForCode()
      .Property("IsActive", &Self::IsActive)
      .Property("GetChoosenItem", &Self::GetChoosenItem)
      .ForCode()
      .Action("GetRarityCount", &Self::GetRarityCount)
      .Action("ItemChoosen", &Self::ItemChoosen)
      .Action("IsEmpty", &Self::IsEmpty)
      .Action("OnClick", &Self::OnClick)
      .ForCode()
      .Action("RarityClick", &Self::RarityClick)
      .Action("ShowInfo", &Self::ShowInfo);
}

uint32_t Self::CountOwned(const ItemId& id) {
  if (!Game::HasState()) return 0;
  if (id.Kind() != ItemKind::Equipment) {
    // The inventory counts in 64 bits; a larger stock is capped rather than wrapped round to a
    // small number.
    return static_cast<uint32_t>(std::min<uint64_t>(Game::State().Inventory().Get(id.Str()), UINT32_MAX));
  }
  uint32_t count = 0;
  // Pieces of equipment are records of their own, so they are counted one by one by the id they
  // share.
  for (const auto& item : Game::State().Equipment().GetAllItems()) {
    if (item && item->EquipmentDescriptorWithLevelCroppedId.Value() == id.Str()) ++count;
  }
  return count;
}

void Self::Init(const ItemId& id, OnPick onPick) {
  _itemId = id;
  _onClickAction = std::move(onPick);
  _availableIngredients.fill(0);
  // The same id is asked for with rarities 0 to 6, whatever rarity it came with.
  for (size_t rarity = 0; rarity < kRarities; ++rarity) {
    _availableIngredients[rarity] += CountOwned(id.GetWithRarity(static_cast<ItemRarityKind>(rarity)));
  }
}

void Self::Init(const InventoryItem& item, OnPick onPick) {
  Init(ItemId(item.Itemid), std::move(onPick));
  // This is the entry's own amount; it stays separate from the owned counts that the rarity
  // buttons show.
  SetCount(item.Count);
}

void Self::SetCount(uint64_t count) { _haveCount = DataFormatEx::ToCommaString(count); }

uint32_t Self::Owned(int32_t rarity) const {
  // A rarity such as -1 or 7 counts as none owned, so IsEmpty and OnClick need no range check of
  // their own.
  return rarity >= 0 && static_cast<size_t>(rarity) < kRarities ? _availableIngredients[static_cast<size_t>(rarity)]
                                                                : 0;
}

Ref<InventoryItem> Self::GetChoosenItem() const {
  if (!_itemId) return nullptr;
  auto item = MakeRef<InventoryItem>();
  // The entry is built anew for the caller. It is null just before the first Init; a rarity of
  // which nothing is owned gives an entry with a count of 0.
  item->Itemid = _itemId->GetWithRarity(static_cast<ItemRarityKind>(_choosenRarity)).Str();
  item->Count = Owned(_choosenRarity);
  return item;
}

void Self::OnClick(int32_t rarity) {
  // Must be set before the handler is called, because GetChoosenItem reads it.
  _choosenRarity = rarity;
  if (_onClickAction) _onClickAction(Owned(rarity) != 0 ? GetChoosenItem() : nullptr);
  _click.Fire();
  // A handler may call SetActive on the entries of its list, this one included. Running later lets
  // the pick win, which is why the rarity is captured and set a second time. The handle covers a
  // widget that is gone by then.
  FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this), rarity] {
    if (!self) return;
    self->_isActive = true;
    if (self->_itemId) self->_itemId = self->_itemId->GetWithRarity(static_cast<ItemRarityKind>(rarity));
    self->_choosenRarity = rarity;
    self->RebindAll();
  });
}

std::function<void()> Self::RarityClick(const std::string& rarity) {
  // The text is parsed when the template binds, not at the tap; std::stoi throws if it is no
  // number.
  const int32_t at = std::stoi(rarity);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->OnClick(at);
  };
}

void Self::SetActive(bool active, int32_t rarity) {
  _isActive = active;
  // An inactive entry shows its Simple form, yet the given rarity is still remembered as the
  // chosen one.
  if (_itemId) _itemId = _itemId->GetWithRarity(active ? static_cast<ItemRarityKind>(rarity) : ItemRarityKind::Simple);
  _choosenRarity = rarity;
  RebindAll();
}

void Self::OnPicked(const Lifetime& lifetime, std::function<void()> handler) {
  _click.Add(Existence(), lifetime, std::move(handler));
}

void Self::ShowInfo() {
  if (!_itemId) return;
  if (_itemId->Kind() == ItemKind::Gem) {
    auto gem = MakeRef<InventoryItem>();
    gem->Itemid = _itemId->Str();
    // The popup gets no remove or insert action, so it merely informs.
    WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = gem});
    return;
  }
  if (_itemId->Kind() == ItemKind::Equipment && Game::HasData()) {
    // Recipes are kept under the cropped id. Without a recipe nothing opens, as for kinds other
    // than gems and equipment.
    if (auto recipe = Game::Data().GetCraftRecipeDescriptor(_itemId->CroppedId())) {
      WidgetServices::OpenTab(WindowId::CraftEquipmentItem, 0, recipe);
    }
  }
}

engine::Handle<engine::SceneObject> Self::GetRarityTransformByIndex(size_t index) const {
  return index < rarityItems.size() ? rarityItems[index] : engine::Handle<engine::SceneObject>();
}

std::any Self::GetTutorialValue() const { return _itemId ? _itemId->Str() : std::string(); }

IconPreloader::Sprite Self::ItemIcon() const {
  if (!_itemId) return nullptr;
  return WidgetServices::Icons().LoadIcon(_itemId->GetWithRarity(_itemId->Rarity()), preferSmallIcon);
}

std::string Self::Name() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), *_itemId) : std::string();
}

std::string Self::Description() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedDescription(Game::Data(), *_itemId) : std::string();
}

std::string Self::GetRarityCount(int32_t rarity) const { return std::to_string(Owned(rarity)); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericItemListWidget)
