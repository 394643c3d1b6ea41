/*
 * Shows one gem, set up either from a level descriptor or from an inventory entry. Both ways end
 * with the same three parts, an id, an entry and a descriptor, and then build the bonus rows. The
 * id feeds the icons, name and rarity, the entry feeds the count and the gem check, and the
 * descriptor feeds the bonuses.
 */
#include "ui/widgets/game/generic_item_gem_widget.h"

#include <charconv>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/items/item_id_ex.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = GenericItemGemWidget;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsPanel>()
      .Field("bonusItemTemplate", &Self::bonusItemTemplate)
      .Field("preferSmallIcon", &Self::preferSmallIcon)
      .ForCode()
      .Property("HaveCountVisible", &Self::HaveCountVisible)
      .Property("ItemIcon", &Self::ItemIcon)
      .ForCode()
      .Property("ItemCategoryIcon", &Self::ItemCategoryIcon)
      .ForCode()
      .Property("ItemValue", &Self::ItemValue)
      .ForCode()
      .Property("HaveCount", &Self::HaveCount)
      .Property("Name", &Self::Name)
      .Property("Rarity", &Self::Rarity)
      .ForCode()
      .Property("CurrentItemKind", &Self::CurrentItemKind)
      .ForCode()
      .Property("ItemRarity", &Self::ItemRarity)
      .ForCode()
      .Property("GemRarity", &Self::GemRarity)
      .ForCode()
      .Property("IsGem", &Self::IsGem)
      .ForCode();
}

void Self::Init(const Ref<GemLevelDescriptor>& gem) {
  if (!gem) throw ArgumentNullError("gem");
  _inventoryItem = Game::HasState() ? Game::State().Inventory().GetEx(gem->GemId.Value()) : nullptr;
  // Without an owned entry, a bare one that carries just the id stands in, so IsGem and HaveCount
  // work the same for gems the player lacks.
  if (!_inventoryItem) {
    _inventoryItem = MakeRef<InventoryItem>();
    _inventoryItem->Itemid = gem->GemId.Value();
  }
  _itemId.emplace(gem->GemId);
  _gemDescriptor = gem;
  FillBonuses();
}

void Self::Init(const Ref<InventoryItem>& gem) {
  if (!gem) throw ArgumentNullError("gem");
  _inventoryItem = gem;
  _itemId.emplace(gem->Itemid);
  // The entry holds no bonuses, so they are looked up by the gem's id; the game data must be
  // loaded by now.
  _gemDescriptor = Game::Data().GetGemLevelDescriptor(_itemId->Str());
  FillBonuses();
}

std::string Self::BonusValueText(const SimpleBoostValue& boost) {
  // The kind's name decides the unit. A value of 125 becomes "12.5%" for a kind ending in
  // "Percent" and "125" for others; 50 becomes "5%", without a trailing zero.
  const bool percent = EnumName(boost.Kind).ends_with("Percent");
  const float value = percent ? static_cast<float>(boost.Value) / 10.0f : static_cast<float>(boost.Value);
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  return percent ? text + "%" : text;
}

void Self::FillBonuses() {
  if (!_gemDescriptor || !bonusItemTemplate || !_itemsContainer) return;
  ResetItems<GenericBindableWidget, Ref<SimpleBoostValue>>(
      _itemsContainer, bonusItemTemplate, _gemDescriptor->Boosts,
      [](GenericBindableWidget& row, const Ref<SimpleBoostValue>& boost) {
        // The row is a generic widget filled by name, so the template has to bind exactly "Name"
        // and "Value".
        row.SetValue("Name", BoostValueEx::GetLocalizedName(*boost));
        row.SetValue("Value", BonusValueText(*boost));
      });
}

IconPreloader::Sprite Self::ItemIcon() const {
  return _itemId ? WidgetServices::Icons().LoadIcon(*_itemId, preferSmallIcon) : nullptr;
}

IconPreloader::Sprite Self::ItemCategoryIcon() const {
  return _itemId ? WidgetServices::Icons().LoadCategoryIcon(*_itemId) : nullptr;
}

std::string Self::ItemValue() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedNumber(Game::Data(), *_itemId, false) : std::string();
}

std::string Self::HaveCount() const {
  return _inventoryItem ? DataFormatEx::ToCommaString(_inventoryItem->Count) : std::string();
}

std::string Self::Name() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), *_itemId) : std::string();
}

ItemRarityKind Self::Rarity() const { return _itemId ? _itemId->Rarity() : ItemRarityKind::None; }

ItemKind Self::CurrentItemKind() const { return _itemId ? _itemId->Kind() : ItemKind{}; }

bool Self::IsGem() const {
  // An empty id is ruled out before it is parsed. ItemRarity relies on this check to give gems the
  // Simple look, while GemRarity keeps the real one.
  return _inventoryItem && !_inventoryItem->Itemid.empty() && ItemId(_inventoryItem->Itemid).Kind() == ItemKind::Gem;
}

std::string Self::BoostName() const {
  // Names the first bonus alone; no descriptor, no bonuses or a null first one all give an empty
  // text.
  if (!_gemDescriptor || _gemDescriptor->Boosts.empty() || !_gemDescriptor->Boosts.front()) return {};
  return BoostValueEx::GetBoostName(*_gemDescriptor->Boosts.front());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericItemGemWidget)
