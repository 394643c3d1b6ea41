/*
 * Fills the loot, loss, army and reinforcement blocks of a battle report by cloning template rows
 * into a container. A block's Init works out its texts, icons and bar share into fields, clones
 * and fills its rows, and finishes with MakeBindReadyAndRebindAll, so whatever the bound
 * properties show has to be set before that call. Rows are only added, never cleared: a second
 * Init on the same block would append to the first one's rows. Losses come from pairing an
 * ArmyState, whose amounts are the survivors, with an ArmyDelta through LossOf; a total is the sum
 * of both. Loot and losses are sorted inside the report's own lists, so other readers of them see
 * the new order.
 */
#include "screens/mail/personal_report_troops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text_format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/items/empty_records.h"
#include "model/items/inventory_item_texts.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

constexpr const char* kHighlight = "#F1E2B4";
constexpr float kHintSeconds = 1;
// The share of the resources that a spying reports as kept safe or as there to rob.
constexpr double kSpecialResourcePercent = 25;

// Counts survivors only, since troop amounts exclude the lost units. A null army counts as 0 and
// null entries are skipped, so callers need no check of their own.
std::uint64_t Headcount(const Ref<ArmyState>& army) {
  std::uint64_t count = 0;
  if (army) {
    for (const auto& troop : army->Troops) count += troop ? troop->Amount : 0;
  }
  return count;
}

// "lost/total" in the colours of `lossColor` and `totalColor`.
std::string LossOfTotal(const engine::Color& lossColor, const std::string& lost, const engine::Color& totalColor,
                        const std::string& total) {
  // The slash belongs to the first coloured run, so it takes the loss colour.
  return (RichText::Colored(lost + "/", lossColor) + RichText::Colored(total, totalColor)).Markup();
}

// Clones the object that carries `source`, switches the clone on and returns its own component of
// the same type. The handle is empty when the template, the parent or the clone is missing, so
// callers test it before filling the row.
template <class T>
engine::Handle<T> MakeCopy(const engine::Handle<T>& source, const engine::Handle<engine::SceneObject>& parent) {
  if (!source || !parent) return {};
  auto copy = engine::SceneCloner::Clone(source->Object(), parent);
  if (!copy) return {};
  copy->SetActive(true);
  return copy->template GetComponent<T>();
}

}  // namespace

// ---- Special line

void PersonalReportResourceInfoItem::Describe(engine::Members<PersonalReportResourceInfoItem>& members) {
  using Self = PersonalReportResourceInfoItem;
  members.Property("saveIco", &Self::saveIco)
      .Property("robIco", &Self::robIco)
      .Property("Icon", &Self::Icon)
      .Property("ResourceText", &Self::ResourceText)
      .Property("ShowTime", &Self::ShowTime)
      .Property("TimeText", &Self::TimeText);
}

// Depends on `_type`, which Init stores before it rebinds; any type other than Save gets the rob
// icon.
IconPreloader::Sprite PersonalReportResourceInfoItem::Icon() const {
  return WidgetServices::Icons().LoadExternalSprite(_type == ResourceType::Save ? saveIco : robIco);
}

void PersonalReportResourceInfoItem::Init(ResourceType type, const std::string& resource, const std::string& time) {
  _type = type;
  _resource = resource;
  _time = time;
  MakeBindReadyAndRebindAll();
}

// ---- Resources

void PersonalReportResources::Describe(engine::Members<PersonalReportResources>& members) {
  using Self = PersonalReportResources;
  members.Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_item", &Self::_item)
      .Field("_itemHint", &Self::_itemHint)
      .Field("_resourceInfo", &Self::_resourceInfo)
      .Property("Header", &Self::Header)
      .Property("ShowTax", &Self::ShowTax)
      .Property("TaxText", &Self::TaxText);
}

// Orders by kind, then by localized name, then by rarity, so the order of loot can differ between
// languages. A null item has the key (0, "", 0), and items with equal keys keep their order.
void PersonalReportResources::SortItems(std::vector<Ref<InventoryItem>>& items) {
  const auto& data = Game::Data();
  auto key = [&](const Ref<InventoryItem>& item) {
    return std::make_tuple(item ? static_cast<int>(InventoryItemEx::Kind(*item)) : 0,
                           item ? InventoryItemEx::GetLocalizedName(data, *item) : std::string(),
                           item ? static_cast<int>(InventoryItemEx::Rarity(*item)) : 0);
  };
  std::ranges::stable_sort(items, [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

// A null `loot` still gives a block with its header, tax line and special row. `kind` does two
// jobs: its enumerator name is the localization key of the header, so renaming an enumerator
// changes the term looked up, and Losses switches the cards to their loss form.
void PersonalReportResources::Init(const Ref<LootBag>& loot, PersonalReportBlocksTitles kind, std::int32_t tax,
                                   const Ref<LootBag>& lootTax, bool canFillTax, ResourceType resourceType,
                                   std::int32_t time) {
  _header = LocalizationTerms::Get(EnumName(kind));
  FillTax(tax, lootTax, canFillTax);
  if (loot) {
    SortItems(loot->Items);
    for (const auto& item : loot->Items) {
      if (!item || item->Count == 0) continue;
      auto card = MakeCopy(_item, _itemsContainer);
      if (!card) continue;
      card->InitForReport(*item, kind == PersonalReportBlocksTitles::Losses);
      const auto cardObject = card->ObjectHandle();
      // The handler holds its own reference to the item, so it doesn't rely on the loop variable
      // or the bag. It is tied to the card's existence, and both handles are tested again at the
      // click because the objects may be gone by then. The hint is cloned under this block, not
      // under the card.
      card->AddClick(card->Existence(), [this, item, cardObject] {
        if (!_itemHint || !cardObject) return;
        auto hint = engine::SceneCloner::Clone(_itemHint->Object(), ObjectHandle());
        if (auto shown = hint ? hint->GetComponent<GenericItemHint>() : nullptr) {
          shown->Show(*item, cardObject, kHintSeconds);
        }
      });
      card->MakeBindReadyAndRebindAll();
    }
  }
  // Runs after the loop so that the special row is cloned behind the item cards in the same
  // container.
  AddSpecialResourceInfo(resourceType, time);
  MakeBindReadyAndRebindAll();
}

// The tax line needs a bag with entries as well as the caller's consent; otherwise `_taxText` is
// left untouched and only `_showTax` is cleared. The amount adds up the counts of all entries
// whatever their kind, in 64 bits: a tax of 10 with counts 300 and 200 shows 10% and, in brackets,
// 500 as a resource string.
void PersonalReportResources::FillTax(std::int32_t tax, const Ref<LootBag>& lootTax, bool canFillTax) {
  _showTax = lootTax && canFillTax && !lootTax->Items.empty();
  if (!_showTax) return;
  std::int64_t sum = 0;
  for (const auto& item : lootTax->Items) sum += item ? static_cast<std::int64_t>(item->Count) : 0;
  _taxText =
      (RichText::Format(RichText::Term("MineResourcesTax"), RichText::Colored(std::to_string(tax) + "%", kHighlight)) +
       RichText::Plain(" ") + RichText::Colored("(" + DataFormatEx::ToResourceString(sum, true) + ")", kHighlight))
          .Markup();
}

// Save and rob rows share one percentage and differ in their term and icon. Empty means that the
// block has no such row.
void PersonalReportResources::AddSpecialResourceInfo(ResourceType resourceType, std::int32_t time) {
  if (resourceType == ResourceType::Empty || !_resourceInfo || !_itemsContainer) return;
  auto copy = engine::SceneCloner::Clone(*_resourceInfo, _itemsContainer);
  if (!copy) return;
  copy->SetActive(true);
  auto item = copy->GetComponent<PersonalReportResourceInfoItem>();
  if (!item) return;
  const auto resource =
      Format(LocalizationTerms::Get(resourceType == ResourceType::Save ? "SaveResource_Stat" : "RobResource_Stat"),
             kSpecialResourcePercent);
  // A time below one second, including the default 0, leaves the text empty instead of showing a
  // zero timer.
  const auto timeText = time < 1 ? std::string()
                                 : Format(LocalizationTerms::Get("ResourceExtractionTime"),
                                          DataFormatEx::ToTimerStr(TimeSpan::FromSeconds(time), true));
  item->Init(resourceType, resource, timeText);
}

// ---- Troops

void PersonalReportTroopItem::Describe(engine::Members<PersonalReportTroopItem>& members) {
  using Self = PersonalReportTroopItem;
  members.Property("_defaultSprite", &Self::_defaultSprite)
      .Property("Troop", &Self::Troop)
      .Property("CountText", &Self::CountText)
      .Property("Count", &Self::Count);
}

// `survive` excludes the losses. With 80 surviving and 20 lost the row shows 20 of 100 and a bar
// of 0.2; with `showTotal` false it shows 20 of "?" and an empty bar, so the survivors can't be
// read from either.
void PersonalReportTroopItem::Init(const Ref<CombatUnitType>& unitType, std::uint64_t survive, std::uint64_t loss,
                                   bool showTotal) {
  const auto icons = WidgetServices::Icons();
  // With totals hidden and no loss, the default sprite stands in, so the row doesn't give away
  // which unit it is. A missing unit type falls back to it too.
  _icon = (loss != 0 || showTotal) && unitType ? icons.LoadIcon(*unitType, false)
                                               : icons.LoadExternalSprite(_defaultSprite);
  const auto total = survive + loss;
  _count = LossOfTotal(loss != 0 ? _colorLoss : _colorDefault, DataFormatEx::ToResourceString(loss, true),
                       showTotal ? _colorNormal : _colorDefault,
                       showTotal ? DataFormatEx::ToResourceString(total, true) : "?");
  // The test of `total` prevents a division by zero for a troop with neither survivors nor losses.
  _bar = showTotal && total > 0 ? static_cast<float>(loss) / static_cast<float>(total) : 0.0f;
  MakeBindReadyAndRebindAll();
}

// Reinforcements have no losses, so the text is a plain count and the bar stays empty. Without a
// unit type the icon is null, not the default sprite.
void PersonalReportTroopItem::InitReinforcement(const Ref<CombatUnitType>& unitType, std::uint64_t count) {
  _icon = unitType ? WidgetServices::Icons().LoadIcon(*unitType, false) : nullptr;
  _count = RichText::Colored(DataFormatEx::ToCommaString(count), _colorNormal).Markup();
  _bar = 0;
  MakeBindReadyAndRebindAll();
}

void PersonalReportLossTroops::Describe(engine::Members<PersonalReportLossTroops>& members) {
  using Self = PersonalReportLossTroops;
  members.Field("_item", &Self::_item)
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_lossGroup", &Self::_lossGroup)
      .ForCode()
      .Field("_noLossGroup", &Self::_noLossGroup)
      .ForCode()
      .Property("LossText", &Self::LossText)
      .Property("Loss", &Self::Loss);
}

// Returns the loss as a positive number, a delta of -20 giving 20, and sets `unitType` to the type
// that the row should show. Known units are matched by kind and name, and the first match wins; no
// match, or a troop without a type, gives 0.
std::uint64_t PersonalReportLossTroops::LossOf(const Troop& troop, std::size_t index, const Ref<ArmyDelta>& losses,
                                               Ref<CombatUnitType>& unitType) {
  unitType = troop.CombatUnitType;
  if (!losses) return 0;
  // An unknown unit has no identity to match, so it is paired by position and takes over the type
  // of that delta: the troop at index 1 reads losses->Troops[1]. Past the end of the list the loss
  // is 0 and the type stays unknown.
  if (troop.CombatUnitType && troop.CombatUnitType->Kind == CombatUnitKind::UnknownType) {
    if (index >= losses->Troops.size() || !losses->Troops[index]) return 0;
    unitType = losses->Troops[index]->CombatUnitType;
    return static_cast<std::uint64_t>(std::llabs(losses->Troops[index]->Delta));
  }
  for (const auto& delta : losses->Troops) {
    if (!delta || !delta->CombatUnitType || !troop.CombatUnitType) continue;
    if (delta->CombatUnitType->Kind == troop.CombatUnitType->Kind &&
        delta->CombatUnitType->Name.Value() == troop.CombatUnitType->Name.Value()) {
      return static_cast<std::uint64_t>(std::llabs(delta->Delta));
    }
  }
  return 0;
}

// The total line sums every delta, while rows follow the army's troops, so a loss with no
// counterpart in the army counts above but gets no row. With 30 lost and 70 surviving the line
// reads 30/100 and the bar is 0.3.
void PersonalReportLossTroops::Init(const Ref<ArmyState>& army, const Ref<ArmyDelta>& loss, bool showTotal) {
  float lostSum = 0;
  if (loss) {
    for (const auto& delta : loss->Troops) lostSum += delta ? std::fabs(static_cast<float>(delta->Delta)) : 0.0f;
    // Descending by signed value, so -5 comes before -40; null entries count as 0. This reorders
    // the report's list before the rows are made, and LossOf's lookup by position reads the new
    // order.
    std::ranges::stable_sort(loss->Troops, [](const Ref<TroopDelta>& a, const Ref<TroopDelta>& b) {
      return (a ? a->Delta : 0) > (b ? b->Delta : 0);
    });
  }
  const auto lost = static_cast<std::uint64_t>(lostSum);
  // The two groups exclude each other: whether anything was lost decides which is on.
  if (_lossGroup) _lossGroup->SetActive(lost != 0);
  if (_noLossGroup) _noLossGroup->SetActive(lost == 0);
  const auto count = Headcount(army);
  const auto total = lost + count;
  const std::string totalText = showTotal ? DataFormatEx::ToCommaString(total) : "?";
  _text = LossOfTotal(lost != 0 ? _colorLoss : _colorDefault, DataFormatEx::ToCommaString(lost),
                      showTotal ? _colorNormal : _colorDefault, totalText);
  _bar = showTotal && total > 0 ? static_cast<float>(lost) / static_cast<float>(total) : 0.0f;
  if (army) {
    // The index also advances over null troops, which keeps positions aligned for LossOf.
    for (std::size_t i = 0; i < army->Troops.size(); ++i) {
      const auto& troop = army->Troops[i];
      if (!troop) continue;
      Ref<CombatUnitType> unitType;
      const auto losses = LossOf(*troop, i, loss, unitType);
      // `count` is the headcount of the whole army, so an entry without losses is dropped only
      // when nobody survived; a single survivor elsewhere keeps it. With totals hidden no row is
      // dropped.
      if (showTotal && losses == 0 && count == 0) continue;
      if (auto row = MakeCopy(_item, _itemsContainer)) row->Init(unitType, troop->Amount, losses, showTotal);
    }
  }
  MakeBindReadyAndRebindAll();
}

void PersonalReportArmyInfo::Describe(engine::Members<PersonalReportArmyInfo>& members) {
  using Self = PersonalReportArmyInfo;
  members.Field("_container", &Self::_container).Field("_item", &Self::_item).Property("NoArmy", &Self::NoArmy);
}

// Unlike the loss block, this one gives every non-null troop a row and always shows totals.
// `_noArmy` follows the headcount, not the length of the list, so troops that all stand at 0 set
// it as well.
void PersonalReportArmyInfo::Init(const Ref<ArmyState>& army, const Ref<ArmyDelta>& loss) {
  _noArmy = Headcount(army) == 0;
  if (army) {
    for (std::size_t i = 0; i < army->Troops.size(); ++i) {
      const auto& troop = army->Troops[i];
      if (!troop) continue;
      Ref<CombatUnitType> unitType;
      const auto losses = PersonalReportLossTroops::LossOf(*troop, i, loss, unitType);
      if (auto row = MakeCopy(_item, _container)) row->Init(unitType, troop->Amount, losses, true);
    }
  }
  MakeBindReadyAndRebindAll();
}

void PersonalReportReinfocementInfo::Describe(engine::Members<PersonalReportReinfocementInfo>& members) {
  using Self = PersonalReportReinfocementInfo;
  members.Field("_troopsContent", &Self::_troopsContent)
      .Field("_troopItem", &Self::_troopItem)
      .Property("HasHero", &Self::HasHero)
      .Property("Hero", &Self::Hero)
      .Property("HeroName", &Self::HeroName)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("TroopsCount", &Self::TroopsCount);
}

// Without a hero the name, level and avatar are not touched and `_hasHero` is false; a hero
// without name data gets an empty name. A null army shows a count of 0 and no rows.
void PersonalReportReinfocementInfo::Init(const Ref<ArmyState>& army, const Ref<HeroInfo>& hero) {
  _hasHero = hero != nullptr;
  if (hero) {
    _heroName = hero->NameInfo ? hero->NameInfo->Name.Value() : std::string();
    _heroLevel = Format(LocalizationTerms::Get("Lvl"), hero->Level);
    _hero = WidgetServices::Icons().LoadHeroAvatar(*hero);
  }
  _troopsCount = RichText::Format(RichText::Term("ReinforcementCount"),
                                  RichText::Colored(std::to_string(Headcount(army)), "#F1E2B4FF"))
                     .Markup();
  if (army) {
    for (const auto& troop : army->Troops) {
      if (!troop) continue;
      if (auto row = MakeCopy(_troopItem, _troopsContent)) row->InitReinforcement(troop->CombatUnitType, troop->Amount);
    }
  }
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

// Each class above that has a Describe is registered here, outside the namespace, hence the
// qualified names.
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportResourceInfoItem)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportResources)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportTroopItem)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportLossTroops)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportArmyInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportReinfocementInfo)
