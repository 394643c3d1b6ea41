/*
 * Shows a piece, its set and its gem slots, and turns taps on those slots into popups, tabs and
 * requests. The card reads from what SetItem stores together (the piece, its id and its slot
 * count) and from the set that Init adds before rebinding. Slot arguments count from 1 and are
 * lowered by one where they meet the protocol's numbering. Insertion takes two steps:
 * OpenInsertWindow remembers the slot and passes on a callback, and InsertGem later sends the
 * chosen gem for that slot.
 */
#include "screens/hero/equipment_widgets.h"

#include <functional>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/equipment_ext.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/client_city_manager.h"
#include "state/client_hero_manager.h"
#include "state/player_state.h"
#include "ui/navigation/heroes_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// The id must name a set in the game data, as the descriptor is read straight away. The lists of
// worn slots and pieces start empty and are left to the caller to fill.
EquippedSet::EquippedSet(const GameDataStorage& data, const std::string& croppedSetId) {
  const auto set = data.GetEquipmentSetDescriptor(croppedSetId);
  CroppedId = croppedSetId;
  Tier = set->Tier;
  EquipmentComponentsCroppedIds = set->EquipmentComponentsCroppedIds;
  Levels = set->Levels;
}

void EquipmentButtonWidget::Describe(engine::Members<EquipmentButtonWidget>& members) {
  using W = EquipmentButtonWidget;
  // The member's name is spelt with a Cyrillic "с" in "Perсent", as the views bind it.
  members.Property("StartCirclePer\u0441ent", &W::StartCirclePercent)
      .ForCode()
      .Property("ColorIndex", &W::ColorIndex)
      .Property("IsFullSetEquipped", &W::IsFullSetEquipped)
      .Property("HasSet", &W::HasSet)
      .Action("IsIndexInTier", &W::IsIndexInTier)
      .Action("IsIndexInItemCount", &W::IsIndexInItemCount);
}

void EquipmentButtonWidget::Init(Ref<EquippedSet> set, std::int32_t setIndex) {
  _itemSet = std::move(set);
  _colorIndex = setIndex;
}

// Grows by 0.035 per component of the set, worn or not: four components give 0.14, six give 0.21.
float EquipmentButtonWidget::StartCirclePercent() const {
  return _itemSet ? static_cast<float>(_itemSet->EquipmentComponentsCroppedIds.size()) * 0.035f : 0.0f;
}

// Compares counts, not ids, so equippedItems has to hold one entry per component found for the
// answer to mean a complete set.
bool EquipmentButtonWidget::IsFullSetEquipped() const {
  return _itemSet && _itemSet->EquipmentComponentsCroppedIds.size() == _itemSet->equippedItems.size();
}

// The bound is the number of components, not the set's Tier: with four components, indexes 0 to 3
// pass and 4 does not.
bool EquipmentButtonWidget::IsIndexInTier(std::int32_t index) const {
  return _itemSet && index >= 0 && static_cast<std::size_t>(index) < _itemSet->EquipmentComponentsCroppedIds.size();
}

// Same test against the pieces found: with two of them, indexes 0 and 1 pass.
bool EquipmentButtonWidget::IsIndexInItemCount(std::int32_t index) const {
  return _itemSet && index >= 0 && static_cast<std::size_t>(index) < _itemSet->equippedItems.size();
}

void Equipment_ItemWidget::Describe(engine::Members<Equipment_ItemWidget>& members) {
  using W = Equipment_ItemWidget;
  // The flag is bound under two spellings, opensInfo here and OpensInfo further down, and both
  // read the same field.
  members.Property("opensInfo", &W::opensInfo)
      .Property("Name", &W::Name)
      .Property("Description", &W::Description)
      .Property("ItemIcon", &W::ItemIcon)
      .Property("IsWearing", &W::IsWearing)
      .Property("Rarity", &W::Rarity)
      .Property("SetName", &W::SetName)
      .Property("SetRarity", &W::SetRarity)
      .Property("MaxGemRarity", &W::MaxGemRarity)
      .Property("NumberOfSlots", &W::NumberOfSlots)
      .Property("ItemRarity", &W::ItemRarity)
      .Property("OpensInfo", [](const W& self) { return self.opensInfo; })
      .Action("GemIcon", &W::GemIcon)
      .Action("GemRarity", &W::GemRarity)
      .ForCode()
      .Action("IsGemInserted", &W::IsGemInserted)
      .ForCode()
      .Action("IsSlotUnlocked", &W::IsSlotUnlocked)
      .ForCode()
      .Action("SlotState", &W::SlotState)
      .Action("GemSlotClick", &W::GemSlotClick)
      .Action("GemRemoveClick", &W::GemRemoveClick)
      .ForCode()
      .Action("OpenEquipmentInfo", &W::OpenEquipmentInfo)
      .Action("OpenGemInfo", &W::OpenGemInfo)
      .ForCode()
      .Action("OpenInsertWindow", &W::OpenInsertWindow)
      .ForCode()
      .Action("OpenGemHelp", &W::OpenGemHelp)
      .ForCode()
      .Action("RemoveGem", &W::RemoveGem)
      .ForCode();
}

// A null piece clears the id and brings the slot count to 0, so the getters need only test
// _itemId.
void Equipment_ItemWidget::SetItem(const Ref<EquipmentItem>& item) {
  _item = item;
  _itemId.reset();
  if (item) _itemId.emplace(item->EquipmentDescriptorWithLevelCroppedId);
  // The count is taken from the city at this moment; a later change in the city shows only after
  // the piece is set again.
  _numberOfSlots = _itemId && Game::HasState() ? EquipmentExt::KindToSlotsAmount(*_itemId, Game::State().City()) : 0;
}

void Equipment_ItemWidget::Init(const Ref<EquipmentItem>& item) {
  SetItem(item);
  // Cleared first so that a card reused for a piece without a set does not keep the previous
  // piece's set. SetItem has to come before, since the lookup below dereferences _itemId.
  Set = nullptr;
  if (item && Game::HasData()) {
    const auto descriptor = Game::Data().GetEquipmentItemDescriptor(_itemId->CroppedId());
    if (!descriptor->CroppedSetId.Value().empty())
      Set = Game::Data().GetEquipmentSetDescriptor(descriptor->CroppedSetId.Value());
  }
  MakeBindReadyAndRebindAll();
}

void Equipment_ItemWidget::OpenEquipmentInfo() {
  // The information page is opened by unique id, so a piece without a UID opens nothing.
  if (opensInfo && _item && _item->UID) OpenEquipmentItemInfo(_item->UID->Uid);
}

std::string Equipment_ItemWidget::Name() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), *_itemId) : std::string();
}

std::string Equipment_ItemWidget::Description() const {
  return _itemId && Game::HasData() ? ItemIdEx::GetLocalizedDescription(Game::Data(), *_itemId) : std::string();
}

IconPreloader::Sprite Equipment_ItemWidget::ItemIcon() const {
  return _itemId ? WidgetServices::Icons().LoadIcon(*_itemId, false) : nullptr;
}

std::string Equipment_ItemWidget::Rarity() const {
  return _itemId ? ItemIdEx::GetLocalizedRarity(*_itemId) : std::string();
}

std::string Equipment_ItemWidget::SetName() const {
  // Without a set the line falls back to the piece's rarity instead of staying empty.
  if (!Set) return Rarity();
  return Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(Set->CroppedId)) : std::string();
}

ItemRarityKind Equipment_ItemWidget::SetRarity() const {
  // The tier is cast unchanged, so its numbers must match the values of ItemRarityKind.
  return Set ? static_cast<ItemRarityKind>(Set->Tier) : static_cast<ItemRarityKind>(7);
}

std::string Equipment_ItemWidget::MaxGemRarity() const {
  if (!_itemId) return {};
  // The term's key is built from the enumerator's name, for example Rarity_Epic, so renaming an
  // enumerator also changes the key looked up.
  return LocalizationTerms::Get("Rarity_" + std::string(EnumName(EquipmentExt::GetMaxGemRarity(*_itemId))));
}

// Card slot 1 finds the gem whose SlotNumber is 0, and card slot 4 the one with 3. The pointer
// refers into the piece's own gem list, so use it at once and do not keep it.
const GemSlot* Equipment_ItemWidget::Gem(std::int32_t slot) const {
  if (!_item) return nullptr;
  for (const auto& gem : _item->InsertedGems)
    if (gem && gem->SlotNumber == slot - 1) return gem.Get();
  return nullptr;
}

IconPreloader::Sprite Equipment_ItemWidget::GemIcon(std::int32_t slot) const {
  const GemSlot* gem = Gem(slot);
  // An entry without a GemId has no icon here and rarity None below, yet IsGemInserted still
  // counts its slot as filled.
  return gem && gem->GemId ? WidgetServices::Icons().LoadIcon(ItemId(gem->GemId->Id), false) : nullptr;
}

ItemRarityKind Equipment_ItemWidget::GemRarity(std::int32_t slot) const {
  const GemSlot* gem = Gem(slot);
  return gem && gem->GemId ? ItemId(gem->GemId->Id).Rarity() : ItemRarityKind::None;
}

SlotState Equipment_ItemWidget::SlotState(std::int32_t slot) const {
  const bool workshop = Game::HasState() && Game::State().City().GetCellId(BuildingType::Workshop).has_value();
  // The lock is decided before the gem, so a gem in a locked slot still reports Locked. With a
  // count of 2, slots 1 and 2 are open, 3 is locked and 4 skips the count. Without game state the
  // workshop counts as absent.
  if (!workshop || (slot != kGemSlots && _numberOfSlots < slot)) return SlotState::Locked;
  return IsGemInserted(slot) ? SlotState::Inserted : SlotState::Unlocked;
}

std::function<void()> Equipment_ItemWidget::GemSlotClick(const std::string& slot) {
  // The text is parsed when the handler is made, not at the tap, and must start with a number
  // because std::stoi throws otherwise.
  const std::int32_t at = std::stoi(slot);
  // The handler holds a handle and checks it, as the card may be gone by the time of the tap. The
  // slot's state is read at the tap too, so a gem inserted since the binding leads to its
  // information.
  return [self = engine::HandleOf(*this), at] {
    if (!self) return;
    switch (self->SlotState(at)) {
      case SlotState::Locked: self->OpenGemHelp(at); break;
      case SlotState::Unlocked: self->OpenInsertWindow(at); break;
      case SlotState::Inserted: self->OpenGemInfo(at); break;
    }
  };
}

std::function<void()> Equipment_ItemWidget::GemRemoveClick(const std::string& slot) {
  const std::int32_t at = std::stoi(slot);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->RemoveGem(at);
  };
}

void Equipment_ItemWidget::OpenGemInfo(std::int32_t slot) {
  const GemSlot* gem = Gem(slot);
  if (!gem || !gem->GemId) return;
  // The popup takes an inventory item, so a record with a count of one is made from the gem's id.
  auto item = MakeRef<InventoryItem>();
  item->Itemid = gem->GemId->Id;
  item->Count = 1;
  WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = item});
}

void Equipment_ItemWidget::OpenInsertWindow(std::int32_t slot) {
  // A march blocks insertion into any piece, worn or not, whereas RemoveGem blocks only the worn
  // ones.
  if (!_itemId || (Game::HasState() && Game::State().Hero().InMarch())) return;
  // Stored before the tab opens because the gem type below and the later InsertGem both read it:
  // card slot 4 becomes 3, which asks for relics. Opening another slot replaces it.
  _selectedSlot = slot - 1;
  WidgetServices::OpenTab(WindowId::GemsCache, 0,
                          GemInsertData{.InsertAction =
                                            [self = engine::HandleOf(*this)](const GemId& gem) {
                                              if (self) self->InsertGem(gem);
                                            },
                                        .MaxGemRarity = EquipmentExt::GetMaxGemRarity(*_itemId),
                                        .InsertionTargetItem = _item,
                                        .gemType = _selectedSlot == 3 ? GemType::Relic : GemType::Common});
}

// The rarity named in the text depends on the slot: Unusual for 1 and 2, Epic for 3, Legendary for
// 4, which also has its own text.
void Equipment_ItemWidget::OpenGemHelp(std::int32_t slot) {
  const bool relic = slot == kGemSlots;
  const ItemRarityKind rarity =
      relic ? ItemRarityKind::Legendary : (slot == 3 ? ItemRarityKind::Epic : ItemRarityKind::Unusual);
  const std::string args[] = {LocalizationExt::GetLocalizedName(rarity)};
  WidgetServices::OpenPopup(
      PopupId::OkDialogPopUp,
      OkContent::Data{.content = FormatComposite(
                          LocalizationTerms::Get(relic ? "GemSlot4InfoContent" : "GemSlotInfoContent"), args),
                      .title = LocalizationTerms::AttentionTitle()});
}

void Equipment_ItemWidget::RemoveGem(std::int32_t slot) {
  if (!_item || (Game::HasState() && Game::State().Hero().InMarch() && _item->IsEquipped)) return;
  // Nothing is removed here; the popup receives the piece and the slot in the protocol's
  // numbering, so card slot 2 is passed as 1.
  WidgetServices::OpenPopup(PopupId::GemExtractPopup, GemExtractData{.Item = _item, .GemSlot = slot - 1});
}

void Equipment_ItemWidget::InsertGem(const GemId& gem) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_item) return;
  auto request = MakeRef<EmbedGemRequest>();
  request->EquipmentItemUid = _item->UID;
  request->GemId = MakeRef<GemId>(gem);
  // Already lowered by one in OpenInsertWindow, so it must not be lowered again. The card's own
  // piece is not changed here.
  request->GemSlot = _selectedSlot;
  rpc->EmbedGem(request);
}

// UID, inserted gems and whether the piece is worn play no part, so two copies with different gems
// are equal.
bool EquipmentItemComparer::Equals(const EquipmentItem& a, const EquipmentItem& b) const {
  return a.EquipmentDescriptorWithLevelCroppedId.Value() == b.EquipmentDescriptorWithLevelCroppedId.Value();
}

// Hashes the same text that Equals compares, since hashed containers need equal pieces to have
// equal hashes; change the two together.
std::size_t EquipmentItemComparer::GetHashCode(const EquipmentItem& item) const {
  return std::hash<std::string_view>{}(item.EquipmentDescriptorWithLevelCroppedId.Value());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::EquipmentButtonWidget)
ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ItemWidget)
