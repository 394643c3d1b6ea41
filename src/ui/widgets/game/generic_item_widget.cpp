/*
 * Backs an item's card: the id decides its icon, name, rarity and value, and the way it was set up
 * decides the count, the price and whether buying and applying are offered. All set-ups pass
 * through Identity, which stores the id and advances a set-up counter. Buy may lead on to Apply,
 * which ends in a caller's hook or in a request to the server. A card can be set up for another
 * item while a request is under way, so replies check the counter and the id before they touch the
 * card.
 */
#include "ui/widgets/game/generic_item_widget.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/catch.h"
#include "core/enum_names.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/guid_text.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/gd_consts.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "services/analytics/analytics.h"
#include "state/client_boosters_manager.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = GenericItemWidget;

// Durations come with a space before each part, so a term's own space before one doubles it.
std::string WithSingleSpaces(std::string text) {
  // One space of a pair goes at a time, so three in a row take two rounds to become one.
  for (size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Tells what the number in an id means for its kind: an amount that ItemValue prints, a rarity
// that Rarity returns, or neither. The two ranges compare enum values, so inserting or moving a
// kind in the enum can change its class.
Self::NumberUsageKind UsageOf(ItemKind kind) {
  const auto value = static_cast<int>(kind);
  if (kind == ItemKind::Booster || kind == ItemKind::CardTimeBoost ||
      (value >= static_cast<int>(ItemKind::Drafts) && value <= static_cast<int>(ItemKind::CardVipTime))) {
    return Self::NumberUsageKind::Count;
  }
  if (kind == ItemKind::Equipment || kind == ItemKind::Material || kind == ItemKind::Gem ||
      (value >= static_cast<int>(ItemKind::Beasts) && value <= static_cast<int>(ItemKind::Spies))) {
    return Self::NumberUsageKind::Rarity;
  }
  return Self::NumberUsageKind::None;
}

uint64_t InventoryCount(std::string_view id) { return Game::HasState() ? Game::State().Inventory().Get(id) : 0; }

// Analytics takes a signed 32-bit price; a larger one is reported as INT32_MAX instead of turning
// negative.
int32_t PriceForAnalytics(uint64_t price) { return static_cast<int32_t>(std::min<uint64_t>(price, INT32_MAX)); }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Field("preferSmallIcon", &Self::preferSmallIcon)
      .ForCode()
      .Property("WholeDescription", &Self::wholeDescription)
      .Property("BuyVisible", &Self::BuyVisible)
      .Property("AutoApply", &Self::AutoApply)
      .ForCode()
      .Property("IsNamePreviewOpened", &Self::IsNamePreviewOpened, &Self::SetNamePreviewOpened)
      .ForCode()
      .Property("IsNegative", &Self::IsNegative)
      .ForCode()
      .Property("ApplyVisible", &Self::ApplyVisible)
      .Property("BuyOrApplyVisible", &Self::BuyOrApplyVisible)
      .ForCode()
      .Property("HaveCountVisible", &Self::HaveCountVisible)
      .Property("HaveCountLabel", &Self::HaveCountLabel)
      .Property("ItemIcon", &Self::ItemIcon)
      .Property("ItemCategoryIcon", &Self::ItemCategoryIcon)
      .ForCode()
      .Property("PictureAmount", &Self::PictureAmount)
      .Property("HavePictureAmount", [](const Self& self) { return !self.PictureAmount().empty(); })
      .Property("ItemValue", &Self::ItemValue)
      .ForCode()
      .Property("HaveCount", [](const Self& self) { return self.HaveCount(); })
      .Property("IsSetItem", &Self::IsSetItem)
      .ForCode()
      .Property("Name", &Self::Name)
      .Property("Set", &Self::Set)
      .ForCode()
      .Property("SetName", &Self::SetName)
      .Property("SetRarity", [](const Self& self) { return static_cast<ItemRarityKind>(self.SetRarity()); })
      .ForCode()
      .Property("RarityName", &Self::RarityName)
      .ForCode()
      .Property("Description", &Self::Description)
      .Property("SetDescription", &Self::SetDescription)
      .ForCode()
      .Property("BuyPrice", &Self::BuyPrice)
      .Property("HaveRarity", &Self::HaveRarity)
      .Property("Rarity", &Self::Rarity)
      .ForCode()
      .Property("CurrentItemKind", &Self::CurrentItemKind)
      .ForCode()
      .Property("ItemRarity", &Self::ItemRarity)
      .ForCode()
      .Property("IsSetItemAbsentInInventory", &Self::IsSetItemAbsentInInventory)
      .ForCode()
      .Property("RewardCount", &Self::RewardCount)
      .ForCode()
      .Property("ShowRecomendedFrame", &Self::ShowRecomendedFrame)
      .ForCode()
      .Action("Buy", &Self::Buy)
      .Action("Apply", &Self::Apply)
      .Action("OnWidgetButtonClick", &Self::OnWidgetButtonClick);
}

// Keeps a failing set-up from reaching the caller, so that one bad item does not stop a list from
// filling. What the step had changed before it threw stays changed.
template <class F>
void Self::Guarded(const char* what, F&& step) {
  try {
    step();
  } catch (...) {
    Log::Format(LogType::Error, "{0} of an item card failed: {1}", {what, DescribeException(std::current_exception())});
  }
}

// Works by exclusion: a kind that is not listed counts as applicable, so a new kind that must not
// be applied has to be added here.
bool Self::IsItemApplyable(ItemKind kind) {
  static constexpr ItemKind kNot[] = {ItemKind::CardGroupAttackSlot,
                                      ItemKind::CardTimeBoost,
                                      ItemKind::Equipment,
                                      ItemKind::Material,
                                      ItemKind::Gem,
                                      ItemKind::Knife,
                                      ItemKind::CardChangeAllianceName,
                                      ItemKind::CardChangeAllianceBanner,
                                      ItemKind::Beasts,
                                      ItemKind::Infantry,
                                      ItemKind::Cavalry,
                                      ItemKind::Archers,
                                      ItemKind::Siege,
                                      ItemKind::Spies};
  return std::ranges::find(kNot, kind) == std::end(kNot);
}

// The common first step of the set-ups. It resets what depends on the id and leaves count, price
// and buttons to the caller, which has to set them afterwards.
void Self::Identity(const ItemId& id, bool negative) {
  _isNegative = negative;
  _itemId = id;
  // The count is looked up under this id, which a caller may replace when stock is kept under
  // another one.
  _countId = id.Str();
  _countIsAmount = false;
  // From here on, replies to requests made for the former set-up no longer count as this card's.
  ++_setup;
  _numberUsage = UsageOf(id.Kind());
  // Set anew each time, because a confirmed Apply clears it.
  _neededUserConfirm = id.Kind() == ItemKind::CardHeroPointsReset;
  MakeBindReadyAndRebindAll();
}

void Self::Init(const ItemId& id, bool negative) { Identity(id, negative); }

void Self::Init(const GemId& gem) {
  gemId = MakeRef<GemId>(gem);
  Identity(ItemId(gem.Id), false);
}

void Self::FromInventory(const InventoryItem& item, bool negative, bool forReport) {
  const ItemId id(item.Itemid);
  Identity(id, negative);
  // A report shows an amount in the resource format, an inventory card the owned count with
  // separators.
  _haveCount = forReport ? DataFormatEx::ToResourceString(item.Count) : DataFormatEx::ToCommaString(item.Count);
  _countIsAmount = forReport;
  _canApply = item.Count > 0 && IsItemApplyable(id.Kind());
  // Drops the tap handler of the row's former use, so a list that adds one after each set-up does
  // not pile them up.
  RemoveNewestClick();
  // A report's card shows what was gained or lost, so the hooks and the shop's price below do not
  // concern it.
  if (forReport) return;
  // These hooks belong to the former item. A caller that wants its own must therefore assign them
  // after this set-up.
  applyAction = nullptr;
  onApplyCallback = nullptr;
  Ref<ShopItemDescriptor> article;
  if (Game::HasData() && Game::Data().TryGetShopItemById(id.Str(), article) && article) {
    _buyVisible = true;
    _goldPrice = article->GoldPrice;
    // The rebind in Identity ran before the price was known, so the card is bound once more.
    MakeBindReadyAndRebindAll();
  }
}

void Self::Init(const InventoryItem& item, bool negative) {
  Guarded("Init", [&] { FromInventory(item, negative, false); });
}

void Self::InitForReport(const InventoryItem& item, bool negative) {
  Guarded("InitForReport", [&] { FromInventory(item, negative, true); });
}

void Self::Init(const MaterialId& material) {
  Guarded("Init", [&] { Identity(ItemId(material.Id), false); });
}

void Self::Init(const SlotItem& slot) {
  Guarded("Init", [&] {
    Identity(ItemId(slot.InventoryItemId), false);
    _haveCount = DataFormatEx::ToCommaString(slot.Count);
    // The count is the slot's content, not the player's stock, so HaveCountLabel leaves out its
    // "You have".
    _countIsAmount = true;
    _buyVisible = false;
    _canApply = false;
    RemoveNewestClick();
  });
}

void Self::Init(const EquipmentItem& piece) {
  Guarded("Init", [&] {
    Identity(ItemId(piece.EquipmentDescriptorWithLevelCroppedId), false);
    size_t count = 0;
    if (Game::HasState()) {
      for (const auto& owned : Game::State().Equipment().GetAllItems()) {
        // Counts owned pieces with the same cropped id, which carries the level: copies of another
        // level do not add to it.
        if (owned && owned->EquipmentDescriptorWithLevelCroppedId.Value() == _itemId->Str()) ++count;
      }
    }
    _haveCount = std::to_string(count);
  });
}

void Self::Init(const ShopItemDescriptor& article, bool canApply) {
  Guarded("Init", [&] {
    Identity(ItemId(article.Id), false);
    shopItemId = article.Id.Value();
    // The stock of drafts lies under one common id, whichever article is shown; the article's own
    // id would not find it.
    if (_itemId->Kind() == ItemKind::Drafts) _countId = "Drafts";
    const uint64_t count = InventoryCount(_countId);
    _haveCount = DataFormatEx::ToCommaString(count);
    _buyVisible = true;
    _goldPrice = article.GoldPrice;
    // Both are needed: something in stock and the caller's consent.
    _canApply = count > 0 && canApply;
    _isRecommended = false;
    RemoveNewestClick();
  });
}

void Self::InitBooster(const ShopItemDescriptor& article) {
  Guarded("InitBooster", [&] {
    ItemId id(article.Id);
    if (id.Kind() == ItemKind::Booster && Game::HasData()) {
      const auto booster = Game::Data().GetBooster(id.Str());
      if (booster && booster->Value && booster->Value->Kind == BoostKind::AttackImmuneFlag) {
        // A booster with the AttackImmuneFlag kind is shown under an id rebuilt from its kind and
        // uid alone, while shop id and stock keep the article's full id.
        id = ItemId::Make(id.Kind(), id.Uid());
      }
    }
    Identity(id, false);
    shopItemId = article.Id.Value();
    // Identity has just set this to the id shown, which may be the rebuilt one, so the article's
    // id must be put back before counting.
    _countId = article.Id.Value();
    const uint64_t count = InventoryCount(_countId);
    _haveCount = DataFormatEx::ToCommaString(count);
    _buyVisible = true;
    _goldPrice = article.GoldPrice;
    _canApply = count > 0;
  });
}

void Self::SetCount(uint64_t count) {
  _haveCount = DataFormatEx::ToCommaString(count);
  // Here the count alone decides; the item's kind is not asked again.
  _canApply = count > 0;
  RebindAll();
}

void Self::SetCountVisible(bool visible) {
  _hideHaveCount = !visible;
  RebindAll();
}

void Self::SetRecommended(bool recommended) {
  _isRecommended = recommended;
  // One property is raised instead of a full rebind, as nothing else on the card depends on it.
  RaisePropertyChanged("ShowRecomendedFrame");
}

void Self::SetNamePreviewOpened(bool opened) {
  _isNamePreviewOpened = opened;
  RaisePropertyChanged("IsNamePreviewOpened");
}

void Self::UpdateItem() {
  if (_itemId) {
    // Reads the stock afresh under the count's id. The number is now what the player owns, so the
    // flag for a mere amount is cleared and the label may return.
    _haveCount = DataFormatEx::ToCommaString(InventoryCount(_countId));
    _countIsAmount = false;
  }
  RebindAll();
}

void Self::AddClick(const Lifetime& lifetime, std::function<void()> handler) {
  // A list sets its rows up whenever it moves, also while it coasts under a popup that has ended its tab's showing:
  // a tap given for a lifetime that has ended could never be told, so none is added.
  if (lifetime.IsTerminated()) return;
  // Each handler gets a lifetime of its own nested in the caller's, so RemoveNewestClick can end
  // one handler without ending the caller's lifetime.
  auto own = std::make_shared<LifetimeDefinition>(Lifetimes::Define(lifetime));
  _click.Add(Existence(), own->Lifetime(), std::move(handler));
  _clickLifetimes.push_back(std::move(own));
}

void Self::RemoveNewestClick() {
  // Entries whose lifetime has already ended are thrown away on the way and do not count as the
  // one removed. With a live handler below an ended one, both are popped and the live one is
  // terminated.
  while (!_clickLifetimes.empty()) {
    auto newest = std::move(_clickLifetimes.back());
    _clickLifetimes.pop_back();
    if (!newest->Lifetime().IsTerminated()) {
      newest->Terminate();
      return;
    }
  }
}

void Self::OnWidgetButtonClick() { _click.Fire(); }

std::any Self::GetTutorialValue() const { return _itemId ? _itemId->Str() : std::string(); }

// An item can be applied through the caller's hook or, for the kinds that GDConsts names, through
// the built-in request.
bool Self::HasApplyHook() const {
  return static_cast<bool>(applyAction) || (_itemId && GDConsts::IsAppliableCard(_itemId->Kind()));
}

bool Self::AutoApply() const { return _autoApply && HasApplyHook(); }

// With automatic applying, buying gives way to applying while there is stock. At a count of 3 the
// apply button shows alone; at 0 the buy button takes its place.
bool Self::BuyVisible() const { return _buyVisible && !(AutoApply() && _canApply); }

bool Self::ApplyVisible() const { return _canApply && HasApplyHook(); }

void Self::Buy() {
  if (!_itemId) return;
  // This hook takes over the whole purchase: no request is sent and nothing is logged here.
  if (AutoApply() && buyAndApplyAction) {
    buyAndApplyAction(*_itemId);
    return;
  }
  // One id ties together the click, the error and the finished purchase in the analytics.
  const std::string transaction = NewGuidText();
  // Everything the reply needs is copied now, since the card's fields may describe another item
  // when it arrives.
  const ItemId id = *_itemId;
  const uint64_t setup = _setup;
  const bool autoApply = AutoApply();
  const int32_t price = PriceForAnalytics(_goldPrice);
  Analytics::LogClickBuy(id.Str(), 1, "Gold", price, transaction);
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<InventoryItemId>();
  request->Id = id.Str();
  // Tying the reply to the widget's existence is what allows it to capture `this`.
  rpc->BuyItem(request)->Then(Existence(), [this, id, setup, autoApply, price, transaction](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      const ErrorMessageId error = ack ? ack->ErrorMessageId : ErrorMessageId{};
      Analytics::LogErrorBuyItem(id.Str(), 1, "Gold", price, transaction, std::string(EnumName(error)));
      WidgetServices::ShowError(error);
      return;
    }
    // Hooks set for another item must not hear of this purchase. A card that has moved on still
    // applies what was bought, but by the built-in way with the captured id.
    const bool same = Shows(setup, id);
    if (same && buyAction) buyAction(id);
    if (autoApply) {
      if (same) {
        Apply();
      } else {
        ApplyBuiltIn(id);
      }
    }
    Analytics::LogBuyedItemGmoney(id.Str(), 1, "Gold", price, transaction);
  });
}

void Self::Apply() {
  if (!_itemId) return;
  if (_neededUserConfirm) {
    YesNoContent::Data data;
    data.content = LocalizationTerms::Get("ResetHeroSkills_Hint");
    data.acceptEvent = [self = engine::HandleOf(*this)] {
      if (!self) return;
      // Must be cleared before the second call, or Apply would open the question again instead of
      // going on.
      self->_neededUserConfirm = false;
      self->Apply();
    };
    WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp, data);
    return;
  }
  // The hook replaces the built-in request, the check of active boosters included.
  if (applyAction) {
    applyAction(*_itemId);
    return;
  }
  ApplyBuiltIn(*_itemId);
}

// Boosters first pass CanApplyBoost, which may ask the player; other kinds are sent at once.
void Self::ApplyBuiltIn(const ItemId& id) {
  if (id.Kind() != ItemKind::Booster) {
    SendApply(id);
    return;
  }
  CanApplyBoost(id.Str(), [self = engine::HandleOf(*this), id](bool yes) {
    if (yes && self) self->SendApply(id);
  });
}

void Self::SendApply(const ItemId& id) {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<InventoryItemId>();
  request->Id = id.Str();
  // Taken when the request is sent, not at the tap: a player may have spent time in the booster
  // question in between.
  const uint64_t setup = _setup;
  rpc->ApplyItem(request)->Then(Existence(), [this, id, setup](const Ref<BoolAck>& ack) {
    const bool ok = ack && ack->Result;
    if (Shows(setup, id)) {
      // The count is read again after a refusal too, while the callback runs on success alone.
      UpdateItem();
      if (ok && onApplyCallback) onApplyCallback();
    }
    if (ok) {
      // Analytics and errors concern the item of the request, so they are reported even if the
      // card shows something else by now.
      Analytics::LogUseItem(id.Str());
    } else {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
    }
  });
}

// Asks for consent when applying would meet an active booster of the same kind with a different
// value. With one of 25 running, one of 50 opens the question; another id with the value 25, say
// for a longer time, is answered yes at once. The answer may therefore come before this returns or
// later from the popup.
void CanApplyBoost(const std::string& boosterId, std::function<void(bool)> answer) {
  Ref<ActiveBoosterCardData> active;
  uint64_t value = 0;
  if (Game::HasState() && Game::HasData()) {
    const auto booster = Game::Data().GetBooster(boosterId);
    if (booster && booster->Value) {
      value = booster->Value->Value;
      active = Game::State().Boosters().GetActiveBooster(booster->Value->Kind);
    }
  }
  if (active && !active->BoosterId.empty() && active->BoosterId.Value() != boosterId) {
    const auto other = Game::Data().GetBooster(active->BoosterId.Value());
    if (other && other->Value && other->Value->Value != value) {
      WidgetServices::OpenPopup(PopupId::ApplyBoosterConfirmPopup, ApplyBoosterConfirmData{active, std::move(answer)});
      // The answer has been moved into the popup's data, so the call below must not be reached.
      return;
    }
  }
  answer(true);
}

IconPreloader::Sprite Self::ItemIcon() const {
  return _itemId ? WidgetServices::Icons().LoadIcon(*_itemId, preferSmallIcon) : nullptr;
}

IconPreloader::Sprite Self::ItemCategoryIcon() const {
  return _itemId ? WidgetServices::Icons().LoadCategoryIcon(*_itemId) : nullptr;
}

std::string Self::PictureAmount() const {
  if (!_itemId || !Game::HasData()) return {};
  // A booster's picture is its kind's for every duration of one unit: the card says its own duration over it.
  if (_itemId->Kind() == ItemKind::Booster) {
    try {
      const auto booster = Game::Data().GetBooster(_itemId->Str());
      return booster ? booster->TimeStr : std::string();
    } catch (const KeyNotFoundError&) {
      // A booster missing from the tables leaves the picture without a text instead of failing the
      // binding.
      return {};
    }
  }
  if (!IconPreloader::SharesPicture(*_itemId)) return {};
  return ItemIdEx::GetLocalizedNumber(Game::Data(), *_itemId, false);
}

std::string Self::ItemValue() const {
  // For other kinds the id's number is a rarity or has no use here, and printing it as a value
  // would mislead.
  if (!_itemId || _numberUsage != NumberUsageKind::Count || !Game::HasData()) return {};
  return ItemIdEx::GetLocalizedNumber(Game::Data(), *_itemId, false);
}

std::string Self::HaveCount() const {
  const std::string sign = _isNegative ? "-" : "";
  int32_t number = 0;
  const char* end = _haveCount.data() + _haveCount.size();
  auto [at, error] = std::from_chars(_haveCount.data(), end, number);
  // A bare number such as "1500" is grouped here. Text that does not parse as a whole, such as
  // "1.2K", an already grouped count or one beyond 32 bits, is shown as it is; a negative card
  // puts "-" before either.
  if (!_haveCount.empty() && error == std::errc() && at == end) return sign + DataFormatEx::ToCommaString(number);
  return sign + _haveCount;
}

// Null for anything but equipment and while no game data is loaded. Set relies on this: a piece in
// hand proves that Game::Data() may be read.
Ref<EquipmentDescriptor> Self::Equipment() const {
  if (!_itemId || _itemId->Kind() != ItemKind::Equipment || !Game::HasData()) return nullptr;
  return Game::Data().GetEquipmentItemDescriptor(_itemId->CroppedId());
}

bool Self::IsSetItem() const {
  const auto equipment = Equipment();
  return equipment && !equipment->CroppedSetId.empty();
}

// A duration in a name comes with a space of its own; the name shows one.
std::string Self::Name() const {
  return WithSingleSpaces(_itemId && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), *_itemId)
                                                     : std::string());
}

Ref<SetDescriptor> Self::Set() const {
  const auto equipment = Equipment();
  if (!equipment || equipment->CroppedSetId.empty()) return nullptr;
  // A set is found by the cropped id that its piece carries.
  return Game::Data().GetEquipmentSetDescriptor(equipment->CroppedSetId.Value());
}

std::string Self::SetName() const {
  if (const auto set = Set()) return ItemIdEx::GetLocalizedName(Game::Data(), ItemId(set->CroppedId));
  // A piece outside a set, like an item that is no equipment, shows its rarity's name in the set's
  // place.
  return RarityName();
}

int32_t Self::SetRarity() const {
  const auto set = Set();
  // kRarityCount stands for "no set"; the binding casts it to a rarity like a real tier.
  return set ? set->Tier : kRarityCount;
}

// Only an id whose number part is a rarity has one; a speed-up's seconds or a resource amount name none.
std::string Self::RarityName() const {
  return _itemId && Rarity() != ItemRarityKind::None ? ItemIdEx::GetLocalizedRarity(*_itemId) : std::string();
}

// "You have" stands only before what the player owns: a reward's or a report's amount goes without it.
std::string Self::HaveCountLabel() const {
  return HaveCount().empty() || _countIsAmount ? std::string() : LocalizationTerms::Get("YouHave_Hint");
}

std::string Self::Description() const {
  return WithSingleSpaces(_itemId && Game::HasData() ? ItemIdEx::GetLocalizedDescription(Game::Data(), *_itemId)
                                                     : std::string());
}

std::string Self::SetDescription() const {
  if (!_itemId || _itemId->Kind() != ItemKind::Equipment) return {};
  const auto set = Set();
  return LocalizationTerms::Get((set ? set->CroppedId.Value() : std::string()) + "_Desc");
}

std::string Self::BuyPrice() const { return DataFormatEx::ToCommaString(_goldPrice); }

ItemRarityKind Self::Rarity() const {
  // The number in an id is read as a rarity just for the kinds that UsageOf puts in that class;
  // RarityName and the rarity bindings build on this.
  return _itemId && _numberUsage == NumberUsageKind::Rarity ? _itemId->Rarity() : ItemRarityKind::None;
}

ItemKind Self::CurrentItemKind() const { return _itemId ? _itemId->Kind() : ItemKind::Unknown; }

bool Self::IsSetItemAbsentInInventory() const {
  if (!_itemId || _itemId->Kind() != ItemKind::Equipment || !Game::HasState()) return false;
  const auto& inventory = Game::State().Inventory();
  // True when the piece belongs to a set by the inventory's account but is not itself owned; both
  // questions use the cropped id.
  return !inventory.IsItemPresentInInventory(_itemId->CroppedId()) && inventory.IsItemInSet(_itemId->CroppedId());
}

std::string Self::RewardCount() const {
  // The amount comes from the number inside the id, not from the card's count.
  return _itemId ? DataFormatEx::ToResourceString(_itemId->Number()) : std::string();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericItemWidget)
