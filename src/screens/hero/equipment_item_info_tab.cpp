/*
 * Shows one piece of equipment with its gems and boosts, and lets the player put it on, take it
 * off, dismantle it and, in the derived tab, fill its gem slots. ActivateCore works out which kind
 * of opening data came, then RenewPage makes the piece current and fills the widgets; for an own
 * piece, equipment changes lead back to RenewPage. The derived tab adds a selected slot, with -1
 * for none, and a preview gem held by that slot's widget. Choosing a slot rebuilds the list of
 * offered gems, choosing a gem sets the preview, and inserting sends it to the server.
 */
#include "screens/hero/equipment_item_info_tab.h"

#include <algorithm>
#include <functional>

#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/equipment_item_boosts.h"
#include "model/items/equipment_ext.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/hero/equipment_widgets.h"
#include "services/analytics/analytics.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/inventory_goods.h"
#include "state/player_state.h"
#include "ui/binding/collection_binder.h"
#include "ui/generic_window.h"
#include "ui/lists/scroll_to_top.h"
#include "ui/navigation/heroes_navigation.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

using Self = Equipment_ItemInfoTab;

// The fields are widgets that come from outside this class and may be absent, which is why the
// code below tests each for null before using it.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_equipmentItemWidget", &Self::_equipmentItemWidget)
      .Field("_boostsPanel", &Self::_boostsPanel)
      .Field("_setBoostsPanel", &Self::_setBoostsPanel)
      .Field("_gems", &Self::_gems)
      .Property("IsInfo", &Self::IsInfo)
      .Property("HasItem", &Self::HasItem)
      .Property("IsItemOnSet", &Self::IsItemOnSet)
      .Property("IsHeroOnMarch", &Self::IsHeroOnMarch)
      .ForCode()
      .Property("IsEquipmentLocked", &Self::IsEquipmentLocked)
      .Property("WarningText", &Self::WarningText)
      .Property("EquipButtonText", &Self::EquipButtonText)
      .Property("CanDismantle", &Self::CanDismantle)
      .Property("HasAnyGem", [](const Self& self) { return self._item && !self._item->InsertedGems.empty(); })
      .Action("HasGem", &Self::HasGem)
      .Action("RemoveGemClick", &Self::RemoveGemClick)
      .Action("Equip", &Self::Equip)
      .Action("Dismantle", &Self::Dismantle)
      .Action("Help", &Self::Help);
}

bool Self::Open(const EquipmentItemUid& itemUid) { return OpenEquipmentItemInfo(itemUid.Uid); }

// The piece itself is handed over, so it need not be in the player's own equipment: with IsInfo
// set, RenewPage skips the lookup.
bool Self::OpenInfo(const Ref<EquipmentItem>& item) {
  return WidgetServices::OpenTab(WindowId::EquipmentItemInfo, 0, Data{.Item = item, .IsInfo = true});
}

// A recipe counts only if at least one ingredient id is filled; one whose ids are all empty gives
// false, just like no recipe.
bool Self::HasDismantleRecipe(const GameDataStorage& data, std::string_view croppedId) {
  const auto recipe = data.GetCraftRecipeDescriptor(croppedId);
  return recipe && std::ranges::any_of(recipe->CroppedIngredientIds, [](const auto& id) { return !id.empty(); });
}

bool Self::IsItemOnSet() const { return _itemId && State().Inventory().IsItemInSet(_itemId->CroppedId()); }

// An info page never reports a march, so neither the lock nor its popup applies there, even while
// the player's own hero is away.
bool Self::IsHeroOnMarch() const { return State().Hero().InMarch() && !_isInfo; }

// Only a worn piece is locked during a march. For a loose one Equip still sends its request.
bool Self::IsEquipmentLocked() const { return IsHeroOnMarch() && _item && _item->IsEquipped; }

// Some text is returned even when the hero is at home, so this alone does not tell whether a
// warning is due; IsHeroOnMarch does.
std::string Self::WarningText() const {
  return LocalizationTerms::Get(IsEquipmentLocked() ? "HeroIsOutOfTown" : "EquipWhenHeroOnAMarchContent");
}

std::string Self::EquipButtonText() const {
  return _item && _item->IsEquipped ? LocalizationTerms::RemoveItem() : LocalizationTerms::EquipItem();
}

bool Self::CanDismantle() const {
  return _itemId && Game::HasData() && HasDismantleRecipe(Game::Data(), _itemId->CroppedId());
}

// Slots count from 0. An entry without a GemId is an empty slot, so its presence alone is not
// enough.
bool Self::HasGem(std::int32_t slot) const {
  return _item && std::ranges::any_of(_item->InsertedGems, [slot](const Ref<GemSlot>& gem) {
           return gem && gem->GemId && gem->SlotNumber == slot;
         });
}

// Returns the click handler instead of acting. The slot must be a decimal number, since std::stoi
// throws on other text, and it is parsed once, when the handler is made. The handle guards against
// a click that comes after the tab is gone.
std::function<void()> Self::RemoveGemClick(const std::string& slot) {
  const std::int32_t at = std::stoi(slot);
  return [self = engine::HandleOf(*this), at] {
    // HasGem counts slots from 0 but RemoveGem is given them from 1: for "2" this checks slot 2
    // and calls RemoveGem(3). The check runs at the click, so it sees the piece as it is then.
    if (self && self->_equipmentItemWidget && self->HasGem(at)) self->_equipmentItemWidget->RemoveGem(at + 1);
  };
}

void Self::SetItemWidget(BoostItemWidget& itemWidget, const SimpleBoostValue& boost) { itemWidget.Initialize(boost); }

void Self::ActivateCore(const std::any& data) {
  Ref<EquipmentItem> item;
  // The pointer form of any_cast yields null unless the stored type matches exactly, so each
  // branch takes just its own kind of data.
  if (const auto* open = std::any_cast<Data>(&data)) {
    _isInfo = open->IsInfo;
    item = open->Item;
  } else if (const auto* own = std::any_cast<EquipmentItemInfoData>(&data)) {
    // The navigator's opening of an own piece by its unique id.
    EquipmentItemUid uid;
    uid.Uid = own->uid;
    _isInfo = false;
    item = State().Equipment().GetEx(uid);
  } else if (const auto* shown = std::any_cast<Ref<EquipmentItem>>(&data)) {
    // A piece handed over as it is, such as one of another player's hero.
    _isInfo = true;
    item = *shown;
  } else {
    // With other or empty data the page keeps what it showed, and no listener is added.
    return;
  }
  // RenewPage keeps the present piece when a lookup finds nothing. Without this reset, a reopened
  // tab could go on showing the piece from its last opening.
  _item = nullptr;
  _itemId.reset();
  RenewPage(item);
  // The page starts at its top once it is laid out.
  ScrollToTopOnceLaidOut(*this);
  // This has to follow RenewPage, which sets _itemId.
  if (GenericWindow* window = ParentWindow(); window && _itemId && Game::HasData())
    window->SetLocalizedTitle(ItemIdEx::GetLocalizedName(Game::Data(), *_itemId));
  // Only an own piece can change through the player's equipment. The match is by unique id,
  // because two pieces can share a descriptor and level.
  if (!_isInfo) {
    State().Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta& delta) {
      if (!_item || !_item->UID) return;
      for (const auto& entry : delta.Delta) {
        if (entry && entry->Item && entry->Item->UID && entry->Item->UID->Uid == _item->UID->Uid) {
          RenewPage(entry->Item);
          return;
        }
      }
    });
  }
  // The lock and the warning depend on whether the hero marches, so the bindings are read again on
  // each hero change.
  State().Hero().ListenHeroChange(Activation(), [this](const Ref<HeroInfo>&) { RebindAll(); });
}

void Self::RenewPage(const Ref<EquipmentItem>& item) {
  Ref<EquipmentItem> shown = item;
  // For an own piece the argument serves only to give the id; what is shown is the entry currently
  // in the equipment.
  if (!_isInfo && item && item->UID) shown = State().Equipment().GetEx(*item->UID);
  if (!shown) {
    // A piece gone from the inventory stays on the page as it was last seen.
    if (_item) return;
    // On the first showing there is no earlier piece to keep, so the one handed over is used, if
    // there is one.
    shown = item;
  }
  if (!shown) return;
  _item = shown;
  _itemId.emplace(_item->EquipmentDescriptorWithLevelCroppedId);
  // The piece and its id are already set here, so the properties that depend on them answer
  // correctly even without widgets.
  if (!_equipmentItemWidget) return;
  for (std::size_t i = 0; i < _gems.size(); ++i) {
    const auto& widget = _gems[i];
    if (!widget) continue;
    // A widget's index in _gems is its slot number: widget 0 looks for SlotNumber 0. An entry
    // without a GemId does not match, and its widget is hidden.
    const auto gem = std::ranges::find_if(_item->InsertedGems, [&](const Ref<GemSlot>& slot) {
      return slot && slot->GemId && slot->SlotNumber == static_cast<std::int32_t>(i);
    });
    if (gem != _item->InsertedGems.end()) {
      widget->Init(ItemId((*gem)->GemId->Id), false);
      widget->MakeBindReadyAndRebindAll();
      widget->Object().SetActive(true);
    } else {
      widget->Object().SetActive(false);
    }
  }
  _equipmentItemWidget->Init(_item);
  if (Game::HasData()) {
    const GameDataStorage& gameData = Game::Data();
    if (_boostsPanel) {
      std::vector<SimpleBoostValue> boosts;
      if (const auto all = EquipmentItemBoosts::GetAllProvidedBoosts(*_item, gameData))
        for (const auto& boost : all->Boosts)
          if (boost) boosts.push_back(*boost);
      _boostsPanel->Initialize(boosts);
    }
    // The set lookup below needs a piece that belongs to a set, hence this condition.
    if (_setBoostsPanel && IsItemOnSet()) {
      const auto descriptor = gameData.GetEquipmentItemDescriptor(_itemId->CroppedId());
      const auto set = gameData.GetEquipmentSetDescriptor(descriptor->CroppedSetId.Value());
      std::vector<SimpleBoostValue> boosts;
      // Only the set's first level is shown; null boosts are left out.
      if (set && !set->Levels.empty() && set->Levels.front())
        for (const auto& boost : set->Levels.front()->ProvidedBoosts)
          if (boost) boosts.push_back(*boost);
      _setBoostsPanel->Initialize(boosts);
    }
  }
  // Comes last, so that the bindings read the new piece and the filled panels.
  RebindAll();
}

void Self::Equip() {
  // A locked piece gets an explanation, and no request is sent.
  if (IsEquipmentLocked()) {
    WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                              OkContent::Data{.content = LocalizationTerms::Get("EquipWhenHeroOnAMarchContent"),
                                              .title = LocalizationTerms::AttentionTitle()});
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_item || !_item->UID || !_itemId) return;
  const std::string cropped(_itemId->CroppedId());
  // One button serves both directions. The reply to taking off is not read; the page follows
  // through the equipment listener.
  if (_item->IsEquipped) {
    Analytics::LogTakeOutItem(cropped);
    rpc->UnequipItem(_item->UID);
    return;
  }
  Analytics::LogEquipItem(cropped);
  // The callback is tied to the tab's Existence(), as the reply may come after the tab is gone.
  rpc->EquipItem(_item->UID)->Then(Existence(), [](const Ref<BoolAck>& ack) {
    // A refusal says why and leaves the piece shown; a piece put on shows on the doll.
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    OpenHeroDoll();
  });
}

// Asks first. The dialog can outlast the tab, so its accept handler holds a handle and tests it
// instead of capturing a bare pointer.
void Self::Dismantle() {
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::DismantleContent(),
                                               .title = LocalizationTerms::AttentionTitle(),
                                               .acceptEvent = [self = engine::HandleOf(*this)] {
                                                 if (self) self->DismantleItem();
                                               }});
}

void Self::DismantleItem() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // Tested after the player's answer, not before the question, because the piece may have been
  // renewed while the dialog was open.
  if (!rpc || !_item || !_item->UID) return;
  rpc->DismantleItem(_item->UID)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    // The page has to be left here: RenewPage would keep a vanished piece on show.
    if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
  });
}

void Self::Help() { WidgetServices::OpenPopup(PopupId::NotEnoughGemsPopup, {}); }

// The PC tab.

using Wide = Equipment_ItemInfoStandaloneTab;

// NoSlotChosen and NoGemFits exclude each other through the sign of _selectedSlot, and both are
// false when the player owns no gems at all.
void Wide::Describe(engine::Members<Wide>& members) {
  members.Base<Equipment_ItemInfoTab>()
      .Field("_gemBonusesPanel", &Wide::_gemBonusesPanel)
      .Field("_tweenScaleObjects", &Wide::_tweenScaleObjects)
      .Property("HaveItems", &Wide::HaveItems)
      .Property("GemCollection", &Wide::GemCollection)
      // With no slot chosen (every slot filled, or a gem just inserted) the list waits for one.
      .Property("NoSlotChosen", [](const Wide& self) { return self.HaveItems && self._selectedSlot < 0; })
      .Property("NoGemFits",
                [](const Wide& self) { return self.HaveItems && self._selectedSlot >= 0 && self._items.empty(); })
      .Property("HasActiveGem", [](const Wide& self) { return self._activeGem != nullptr; })
      .Property("SelectedGem", &Wide::SelectedGem)
      .ForCode()
      .Action("CanInsert", &Wide::CanInsert)
      .Action("IsSlotSelected", &Wide::IsSlotSelected)
      .Action("SelectSlotClick", &Wide::SelectSlotClick)
      .Action("InsertClick", &Wide::InsertClick)
      .Action("SetupGems", &Wide::SetupGems)
      .Action("ChooseGem", &Wide::ChooseGem)
      .ForCode()
      .Action("OnInsertGemClick", &Wide::OnInsertGemClick)
      .ForCode()
      .Action("ShowGemInfo", &Wide::ShowGemInfo)
      .ForCode();
}

// Keeps the gems that the piece can take, that match the slot's type and that it does not hold
// yet, then puts the rarest first.
std::vector<Ref<InventoryItem>> Wide::OfferedGems(const GameDataStorage& data,
                                                  const std::vector<Ref<InventoryItem>>& gems,
                                                  const EquipmentItem& item, GemType type) {
  const ItemId piece(item.EquipmentDescriptorWithLevelCroppedId);
  const auto maxRarity = static_cast<std::int32_t>(EquipmentExt::GetMaxGemRarity(piece));
  std::vector<Ref<InventoryItem>> offered;
  for (const auto& gem : gems) {
    if (!gem || gem->Itemid.Value().empty()) continue;
    const ItemId id(gem->Itemid.Value());
    // The limit itself is allowed: with a maximum of 3, a gem of rarity 3 stays and one of rarity
    // 4 is dropped.
    if (static_cast<std::int32_t>(id.Rarity()) > maxRarity) continue;
    const auto descriptor = data.GetGemDescriptor(id.CroppedId());
    if (!descriptor || descriptor->Type != type) continue;
    // Compared by cropped id, which the levels of one gem share, so a gem already in any slot
    // rules out its other levels as well.
    const bool held = std::ranges::any_of(item.InsertedGems, [&](const Ref<GemSlot>& slot) {
      return slot && slot->GemId && ItemId(slot->GemId->Id).CroppedId() == id.CroppedId();
    });
    if (!held) offered.push_back(gem);
  }
  // Rarity falls, and within one rarity the cropped id rises. Gems equal in both keep their
  // inventory order, because the sort is stable.
  std::ranges::stable_sort(offered, [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
    const ItemId x(a->Itemid.Value());
    const ItemId y(b->Itemid.Value());
    if (x.Rarity() != y.Rarity()) return x.Rarity() > y.Rarity();
    return x.CroppedId() < y.CroppedId();
  });
  return offered;
}

void Wide::ActivateCore(const std::any& data) {
  // Must precede the base activation: it hides the preview left in the old slot, and doing so
  // afterwards could hide a gem widget that RenewPage has just filled.
  ClearSelection();
  Equipment_ItemInfoTab::ActivateCore(data);
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    // Other goods do not affect the offers, so only a change that includes a gem rebuilds the
    // list.
    const bool gems = std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
      return item && ItemId(item->Itemid.Value()).Kind() == ItemKind::Gem;
    });
    if (gems) Renew();
  });
  State().Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta& delta) {
    const auto& item = Item();
    if (!item) return;
    // Matches the descriptor with its level, not the unique id, so a change to another piece of
    // the same kind also renews the list.
    const bool same = std::ranges::any_of(delta.Delta, [&](const Ref<EquipmentItemDelta>& entry) {
      return entry && entry->Item &&
             entry->Item->EquipmentDescriptorWithLevelCroppedId.Value() ==
                 item->EquipmentDescriptorWithLevelCroppedId.Value();
    });
    if (same) Renew();
  });
  // The slot comes first, because Renew builds the offers for the type of the selected slot.
  SelectAvailableSlot();
  Renew();
}

void Wide::DeactivateCore() {
  ClearSelection();
  Equipment_ItemInfoTab::DeactivateCore();
}

void Wide::Renew() {
  const auto gems = InventoryGoods::GetGems(State().Inventory());
  // Counts every gem owned, whether it fits or not, which lets the page tell "no gems" from "none
  // for this slot".
  HaveItems = !gems.empty();
  _items.clear();
  const auto& item = Item();
  // With no slot selected the list stays empty.
  if (item && _selectedSlot >= 0) _items = OfferedGems(Game::Data(), gems, *item, SlotGemType(_selectedSlot));
  MakeBindReadyAndRebindAll();
}

// Takes the lowest empty slot: with 4 slots and 0 and 2 filled, it selects 1. When all are filled
// _selectedSlot keeps its value, so callers clear the selection beforehand if they want -1. The
// number of slots depends on the city as well as on the piece.
void Wide::SelectAvailableSlot() {
  const auto& item = Item();
  if (!item || !ShownItemId()) return;
  const std::int32_t slots = EquipmentExt::KindToSlotsAmount(*ShownItemId(), State().City());
  for (std::int32_t slot = 0; slot < slots; ++slot) {
    const bool filled = std::ranges::any_of(
        item->InsertedGems, [&](const Ref<GemSlot>& gem) { return gem && gem->GemId && gem->SlotNumber == slot; });
    if (!filled) {
      _selectedSlot = slot;
      return;
    }
  }
}

void Wide::SetSelectedGem(std::int32_t slot) {
  // Clearing first matters: it needs the old slot number to find the preview to remove, and it
  // resets the number to -1.
  ClearSelection();
  _selectedSlot = slot;
  Renew();
}

engine::Handle<GenericItemWidget> Wide::SlotWidget(std::int32_t slot) const {
  // An index outside the widgets, -1 included, gives an empty handle, which callers test.
  if (slot < 0 || static_cast<std::size_t>(slot) >= _gems.size()) return {};
  return _gems[static_cast<std::size_t>(slot)];
}

void Wide::ClearSelection() {
  if (_selectedSlot >= 0) {
    // ChooseGem sets gemId on the widget to mark a preview. Only then is the widget hidden, so
    // that a slot without a preview is left alone.
    if (const auto widget = SlotWidget(_selectedSlot); widget && widget->gemId) {
      widget->gemId = nullptr;
      widget->Object().SetActive(false);
    }
  }
  if (_gemBonusesPanel) _gemBonusesPanel->Object().SetActive(false);
  _activeGem = nullptr;
  // Reset last, since the lookup above needs the old slot. Nothing is rebound here; that is left
  // to the callers.
  _selectedSlot = -1;
}

// True only for a slot that is empty on the piece itself and whose widget holds a preview gem.
bool Wide::CanInsert(std::int32_t slot) const {
  const auto& item = Item();
  if (!item) return false;
  const bool filled = std::ranges::any_of(
      item->InsertedGems, [&](const Ref<GemSlot>& gem) { return gem && gem->GemId && gem->SlotNumber == slot; });
  const auto widget = SlotWidget(slot);
  return !filled && widget && widget->gemId;
}

void Wide::SetupGems(const CollectionRow& row) {
  const auto* gem = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericItemWidget>() : engine::Handle<GenericItemWidget>{};
  if (!gem || !*gem || !widget) return;
  widget->Init(**gem, false);
  widget->MakeBindReadyAndRebindAll();
  // A reused row already has its click handler; adding another would run ChooseGem more than once
  // per click. The handler reads the widget's item at the click, so a reused row picks the gem it
  // shows now.
  if (!row.isNew) return;
  widget->AddClick(widget->Existence(), [self = engine::HandleOf(*this), widget] {
    if (!self || !widget || !widget->Item()) return;
    GemId id;
    id.Id = widget->Item()->Str();
    self->ChooseGem(id);
  });
}

void Wide::ChooseGem(const GemId& gemId) {
  const auto widget = SlotWidget(_selectedSlot);
  if (_selectedSlot < 0 || !widget) return;
  _activeGem = MakeRef<GemId>(gemId);
  widget->Init(ItemId(gemId.Id), false);
  widget->MakeBindReadyAndRebindAll();
  widget->Object().SetActive(true);
  // The widget and _activeGem share one object. This is the mark that CanInsert, OnInsertGemClick
  // and ClearSelection look for.
  widget->gemId = _activeGem;
  const ItemId id(gemId.Id);
  if (const auto descriptor = Game::Data().GetGemDescriptor(id.CroppedId()); descriptor && _gemBonusesPanel) {
    for (const auto& level : descriptor->Levels) {
      // The descriptor covers every level of the gem, so the one with exactly the chosen id
      // supplies the bonuses. Without a match the panel is left as it was.
      if (!level || level->GemId.Value() != gemId.Id.Value()) continue;
      std::vector<SimpleBoostValue> boosts;
      for (const auto& boost : level->Boosts)
        if (boost) boosts.push_back(*boost);
      _gemBonusesPanel->Initialize(boosts);
      _gemBonusesPanel->Object().SetActive(true);
      break;
    }
  }
  if (static_cast<std::size_t>(_selectedSlot) < _tweenScaleObjects.size()) {
    if (const auto& pulse = _tweenScaleObjects[static_cast<std::size_t>(_selectedSlot)]) {
      // A pulse still running from an earlier choice is stopped, or two would drive the same
      // scale. The slot then starts at 1.5 times its size and returns to 1; InBack first swings a
      // little past the start before it shrinks.
      engine::Tweens::Kill(pulse);
      pulse->Transform().SetLocalScale({1.5f, 1.5f, 1.5f});
      engine::Tweens::Scale(pulse, {1, 1, 1}, 0.5f).SetEase(engine::Ease::InBack);
    }
  }
  RebindAll();
}

void Wide::OnInsertGemClick(std::int32_t slot) {
  if (IsEquipmentLocked()) return;
  const auto widget = SlotWidget(slot);
  if (!widget || !widget->gemId) return;
  // Must come before ClearSelection, which drops the widget's gemId that is passed here by
  // reference.
  InsertGem(*widget->gemId, slot);
  ClearSelection();
  RebindAll();
}

void Wide::InsertGem(const GemId& gemId, std::int32_t slot) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  const auto& item = Item();
  if (!rpc || !item) return;
  auto request = MakeRef<EmbedGemRequest>();
  request->EquipmentItemUid = item->UID;
  // The request gets its own copy, because the preview's id is released as soon as this returns.
  request->GemId = MakeRef<GemId>(gemId);
  request->GemSlot = slot;
  rpc->EmbedGem(request)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      // The selection was cleared at the click, so if no slot is free it stays at -1 and the list
      // waits for a choice.
      SelectAvailableSlot();
      Renew();
    }
  });
}

void Wide::ShowGemInfo(const InventoryItem& item) {
  // The popup gets a copy of the entry, so it does not depend on the list, which Renew may rebuild
  // meanwhile.
  WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = MakeRef<InventoryItem>(item)});
}

void Wide::OpenForInsert(const std::any& openData) { Tab::Open(openData); }

// Like RemoveGemClick, this parses the slot now and returns the handler: "1" gives one that calls
// SetSelectedGem(1) while the tab still exists.
std::function<void()> Wide::SelectSlotClick(const std::string& slot) {
  const std::int32_t at = std::stoi(slot);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SetSelectedGem(at);
  };
}

// Whether the slot holds a preview, and whether the piece is locked, is tested at the click by
// OnInsertGemClick, not when the handler is made.
std::function<void()> Wide::InsertClick(const std::string& slot) {
  const std::int32_t at = std::stoi(slot);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->OnInsertGemClick(at);
  };
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ItemInfoTab)
ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ItemInfoStandaloneTab)
