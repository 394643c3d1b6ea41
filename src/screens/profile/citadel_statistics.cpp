/*
 * Builds two tabs: a grouped list of statistics, and the detail page that a click on one of its
 * rows opens. The list walks number ranges of CitadelStatisticsType and passes the clicked type,
 * with the server's record it fetched, to the detail tab. That tab picks one Fill method by type,
 * and the Fill methods add their rows through Spawn. Some pages read the player state and game
 * data, others the record, which ActivateCore checks before they run. The tables below rely on the
 * numbering of the enum, so a new statistic touches several of them.
 */
#include "screens/profile/citadel_statistics.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_hero_manager.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/message.h"

namespace orbisk {
namespace {

using Type = CitadelStatisticsType;
// Sizes the icon table and bounds the index into it; the groups below end at 17, the last number
// under this count.
constexpr int kTypeCount = 18;

// Ties one statistic to the resource held, the building that makes it and its boosts. The speed
// kind selects rows for the bonus section, while the production kind is looked up in a building
// level's own boosts.
struct ResourceRow {
  Type type;
  ResourceType resource;
  BuildingType building;
  const char* capacityTerm;
  BoostKind speed;
  BoostKind production;
};

// The order is free, since ResourceOf compares types and does not index. Statistic and resource
// names can differ, as with Lumbert and Wood, so one must not be cast to the other.
constexpr std::array<ResourceRow, 5> kResources = {{
    {Type::Food, ResourceType::Food, BuildingType::Farm, "Capacity_Farm_Stat", BoostKind::FoodProductionSpeedPercent,
     BoostKind::FoodProductionByBuildingsPerHourValue},
    {Type::Lumbert, ResourceType::Wood, BuildingType::Sawmill, "Capacity_Sawmill_Stat",
     BoostKind::WoodProductionSpeedPercent, BoostKind::WoodProductionByBuildingsPerHourValue},
    {Type::Iron, ResourceType::Iron, BuildingType::Mine, "Capacity_Mine_Stat", BoostKind::IronProductionSpeedPercent,
     BoostKind::IronProductionByBuildingsPerHourValue},
    {Type::Stone, ResourceType::Stone, BuildingType::Quarry, "Capacity_Quarry_Stat",
     BoostKind::StoneProductionSpeedPercent, BoostKind::StoneProductionByBuildingsPerHourValue},
    {Type::Silver, ResourceType::Silver, BuildingType::Villa, "Capacity_Villa_Stat",
     BoostKind::SilverProductionSpeedPercent, BoostKind::SilverProductionByBuildingsPerHourValue},
}};

// Null doubles as the answer that a type is not a resource, which both tabs use to choose their
// path. A pointer that is returned looks into a constant table and stays valid.
const ResourceRow* ResourceOf(Type type) {
  for (const auto& row : kResources)
    if (row.type == type) return &row;
  return nullptr;
}

// The groups of the list, in order, with their statistics.
struct Group {
  // A localization key, looked up when the header is spawned.
  const char* term;
  // Both ends are included: 0 to 4 gives five rows.
  int first, last;
};
// Together the ranges cover 0 to 17 without a gap or an overlap. The start of the third group, 11,
// is also where the list moves to its second container, so inserting a group before it moves that
// split.
constexpr std::array<Group, 4> kGroups = {
    {{"Resources_Stat", 0, 4}, {"Military_Stat", 5, 10}, {"Bonuses_Stat", 11, 14}, {"Misc_Stat", 15, 17}}};

// The city-wide boosts of the buildings' statistic, under their headers.
struct BoostRow {
  // Null means that the row continues the section opened above it.
  const char* header;
  const char* term;
  BoostKind kind;
};
// The header sits on the first row of a section, which gives eight military rows, three for
// resource aid and five others. A row put in front of such a row must take the header over. The
// terms are lookup keys, so their spelling has to match the localization data.
constexpr std::array<BoostRow, 16> kBuildingBoosts = {{
    {"Military_Stat", "WarriorsTrainingSpeedBonusStat", BoostKind::TrainSpeedPercent},
    {nullptr, "NumberOfWarriorsInTrainigStat", BoostKind::TrainCapacityValue},
    {nullptr, "NumberOfTroopsInMarchStat", BoostKind::MarchCapacityValue},
    {nullptr, "NumberOfMarchesStat", BoostKind::MarchesNumberValue},
    {nullptr, "HospitalCapacityStat", BoostKind::HospitalCapacityValue},
    {nullptr, "NumberOfReinfocementTroopsStat", BoostKind::TroopCapacityValue},
    {nullptr, "TownDefenceBonusStat", BoostKind::WallDefencePercent},
    {nullptr, "WotchTowerRadiusStat", BoostKind::WatchTowerRangeValue},
    {"ResourcesAid_Stat", "ResourcesCountForTradeStat", BoostKind::ResourceHelpCapacityValue},
    {nullptr, "ConvoySpeedBonusStat", BoostKind::ConvoySpeedPercent},
    {nullptr, "ConvoysRateStat", BoostKind::TaxPercent},
    {"Misc_Stat", "CraftingSpeedBonusStat", BoostKind::CraftingSpeedPercent},
    {nullptr, "KnowldgeUpgradeSpeedBonusStat", BoostKind::ResearchSpeedPercent},
    {nullptr, "HerosExperienceBonusStat", BoostKind::XPBonusPercent},
    {nullptr, "GemsMaxClassAtFusingStat", BoostKind::GemMaxFuseRarityValue},
    {nullptr, "GemsFusingSpeedBonusStat", BoostKind::FuseSpeedPercent},
}};

// The size test has to come first: for a text shorter than the ending the unsigned subtraction
// would wrap, and substr would throw on that position.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Two overloads keep the sign of a value: a negative food balance must reach the signed one. A
// plain 32-bit integer fits both equally well and would not compile, which is why the callers with
// such counts cast first.
std::string Comma(std::uint64_t value) { return DataFormatEx::ToCommaString(value); }
std::string Comma(std::int64_t value) { return DataFormatEx::ToCommaString(value); }

// The boost's value divided by ten as a float in its shortest form: 25 per mille is "+2.5%".
std::string PercentOfMille(std::uint64_t value) {
  return Format("+{0}%", static_cast<float>(static_cast<double>(value) / 10.0));
}

// Needs an existing game state, which is not tested here.
ClientBoostsBag& Bag() { return Game::State().BoostsBag(); }
std::uint64_t Current(BoostKind kind) { return Bag().GetCurrentValue(kind); }

// The army's whole upkeep after the reduction boost; FillUpkeep applies the same reduction to each
// unit type.
std::uint64_t Upkeep() {
  return BoostBagEx::DecreaseByPercent(Bag(), Current(BoostKind::ArmyUpkeepValue),
                                       {BoostKind::ArmyUpkeepReductionPercent});
}

// Food falls into the default and gives 0. Its balance can be negative, so both tabs read it as a
// signed number on a path of its own.
std::uint64_t HourlyProduction(Type type) {
  switch (type) {
    case Type::Lumbert: return BoostBagEx::GetWoodProductionPerHour(Bag());
    case Type::Iron: return BoostBagEx::GetIronProductionPerHour(Bag());
    case Type::Stone: return BoostBagEx::GetStoneProductionPerHour(Bag());
    case Type::Silver: return BoostBagEx::GetSilverProductionPerHour(Bag());
    default: return 0;
  }
}

// Returns the value of the first boost of that kind and does not add up several; 0 also stands for
// a kind that is absent.
std::uint64_t BoostOf(const std::vector<Ref<SimpleBoostValue>>& boosts, BoostKind kind) {
  for (const auto& boost : boosts)
    if (boost && boost->Kind == kind) return boost->Value;
  return 0;
}

std::vector<Ref<BuildingWithLevel>> Built(BuildingType type) {
  return Game::State().City().GetConstructedBuildingsByType(type);
}

// Adds the capacity of each building at its own level: two farms holding 1000 and 1500 give 2500.
// A level without a descriptor adds nothing.
std::uint64_t GetBuildingResourceCapacityByType(BuildingType type) {
  std::uint64_t total = 0;
  for (const auto& building : Built(type)) {
    if (const auto level = Game::Data().GetDescriptorForBuilding(type, building->Level))
      total += level->ResourceCapacity;
  }
  return total;
}

// A storehouse's share is the ResourcesProtectionValue boost of its level, not the
// ResourceCapacity field that the producing buildings use.
std::uint64_t GetStoreHouseCapacity() {
  std::uint64_t total = 0;
  for (const auto& building : Built(BuildingType::StoreHouse)) {
    if (const auto level = Game::Data().GetDescriptorForBuilding(BuildingType::StoreHouse, building->Level))
      total += BoostOf(level->Boosts, BoostKind::ResourcesProtectionValue);
  }
  return total;
}

}  // namespace

namespace CitadelStatistics {

std::string IconName(CitadelStatisticsType type) {
  // The position in the table is the statistic's number, while the digits inside a name have
  // nothing to do with it: index 7 gives "36_spy". A new statistic needs its icon at the matching
  // place.
  static constexpr std::array<const char*, kTypeCount> kIcons = {
      "45_food_capacity", "46_wood", "47_iron_capacity", "44_stone_capacity", "48_silver_capacity", "07_damage_troops",
      "08_defence",       "36_spy",  "37_supply",        "38_hero",           "39_other",           "05_knowledge",
      "41_buildings",     "ah_stat", "51_satellit",      "38_hero",           "42_supply_recource", "43_res"};
  const auto index = static_cast<std::int32_t>(type);
  // The index is signed so that a negative value is caught too; a number outside the table gives
  // an empty name.
  return index >= 0 && index < kTypeCount ? kIcons[static_cast<std::size_t>(index)] : std::string();
}

// The key is built from the enumerator's name, so Attack looks up "Attack_Stat". Renaming an
// enumerator therefore changes the text that is found.
std::string Title(CitadelStatisticsType type) { return LocalizationTerms::Get(std::string(EnumName(type)) + "_Stat"); }

// Lists the types whose Fill methods dereference the server's record without a test. ActivateCore
// shows the empty message for them when the record is missing, so a new page that reads the record
// must be added here.
bool NeedsRecord(CitadelStatisticsType type) {
  switch (type) {
    case Type::Attack:
    case Type::Defense:
    case Type::Espionage:
    case Type::Reinfocement:
    case Type::Misc:
    case Type::Influence:
    case Type::ResourcesAid:
    case Type::Resources: return true;
    default: return false;
  }
}

std::string Ratio(std::uint64_t a, std::uint64_t b) {
  // A divisor of 0 is raised to 1, so 7 against 0 reads as 7 and not as infinity. 5 against 2
  // gives "2.5", and 2 against 3 gives "0.67".
  const float ratio = static_cast<float>(a) / static_cast<float>(std::max<std::uint64_t>(1, b));
  return Format("{0:0.##}", ratio);
}

// Formats a boost by the ending of its kind's name. The two kinds handled first also end in
// "Value" and would otherwise be printed as plain numbers. The negative flag is reset on entry, so
// a caller may reuse the variable.
std::string GetBoostValue(BoostKind kind, std::uint64_t value, bool& negative) {
  negative = false;
  if (kind == BoostKind::GemMaxFuseRarityValue) {
    // Zero means that no rarity can be fused: the cell shows an X and is marked negative. It is
    // the one case that sets the flag.
    if (value == 0) {
      negative = true;
      return "X";
    }
    return LocalizationExt::GetLocalizedName(static_cast<ItemRarityKind>(value));
  }
  if (kind == BoostKind::WatchTowerRangeValue) return std::to_string(value) + " " + LocalizationTerms::Get("distance");
  const std::string name(EnumName(kind));
  // Percent boosts are held in tenths of a percent, so 125 is shown as "12.5%".
  if (EndsWith(name, "Percent")) return Format("{0:0.##}%", static_cast<float>(value) * 0.1f);
  if (EndsWith(name, "Value")) return Comma(value);
  return std::to_string(value);
}

}  // namespace CitadelStatistics

// --- the list ---

void Citadel_StatisticsTab::Describe(engine::Members<Citadel_StatisticsTab>& members) {
  members.Base<Tab>()
      .Field("_category", &Citadel_StatisticsTab::_category)
      .Field("_item", &Citadel_StatisticsTab::_item)
      .Field("_container", &Citadel_StatisticsTab::_container)
      .Field("_secondContainer", &Citadel_StatisticsTab::_secondContainer);
}

void Citadel_StatisticsTab::ActivateCore(const std::any&) {
  // The record is asked for once, at the first opening, and the flag falls before any answer.
  // Later showings use what arrived then.
  if (IsFirstTimeOpened()) {
    SetFirstTimeOpened(false);
    if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
      // Kept on the tab, also when the reply comes after the player moved on.
      rpc->GetMyStatistics(MakeRef<Void>())->Then(Existence(), [this](const Ref<MyUserStatistics>& reply) {
        if (reply) _myStatistics = reply;
      });
    }
  }
  // Does not wait for the reply, because no number in the list comes from the record; it matters
  // only when a row is clicked.
  Fill();
  MakeBindReadyAndRebindAll();
}

void Citadel_StatisticsTab::Fill() {
  // The container and both templates are required, while the second container is optional.
  if (!_container || !_category || !_item) return;
  AnItemsPanel::ClearContainer(_container);
  AnItemsPanel::PinToTop(_container);
  if (_secondContainer) {
    AnItemsPanel::ClearContainer(_secondContainer);
    AnItemsPanel::PinToTop(_secondContainer);
  }
  for (const auto& group : kGroups) {
    // Groups from number 11 on go to the second container when the scene has one; otherwise the
    // whole list goes into the first.
    const auto& container = _secondContainer && group.first >= kGroups[2].first ? _secondContainer : _container;
    if (auto header = AnItemsPanel::SpawnWidget(container, _category, true)) {
      header->SetValue("Title", LocalizationTerms::Get(group.term));
      header->MakeBindReadyAndRebindAll();
    }
    for (int index = group.first; index <= group.last; ++index) {
      const auto type = static_cast<Type>(index);
      auto row = AnItemsPanel::SpawnWidget(container, _item, true);
      // A row that could not be spawned is left out, and the loop goes on with the next statistic.
      if (!row) continue;
      row->Object().SetName(std::string(EnumName(type)));
      row->SetValue("Icon", CitadelStatistics::IconName(type));
      row->SetValue("Title", CitadelStatistics::Title(type));
      std::string value;
      bool loss = false;
      // Food is read apart because its balance is signed. Statistics that are not resources match
      // neither branch and keep an empty value.
      if (type == Type::Food) {
        const std::int64_t net = BoostBagEx::GetFoodProductionPerHour(Bag());
        value = Comma(net);
        loss = net < 0;
      } else if (ResourceOf(type)) {
        value = Comma(HourlyProduction(type));
      }
      // An empty value stays empty, so rows without an hourly rate do not show the bare per-hour
      // pattern.
      row->SetValue("Value", value.empty() ? value : Format(LocalizationTerms::Get("PerHour_Stat"), value));
      // A city that eats more than it grows reads its food in red.
      row->SetValue("ValueIsNegative", loss);
      // The record is read from the tab at the click and not captured now, so a reply that arrives
      // after the list was filled still reaches the detail page. The handle guards against a tab
      // that is gone.
      row->click = [self = engine::HandleOf(*this), type] {
        if (self) Citadel_StatInfoTab::Open(type, self->_myStatistics);
      };
      row->MakeBindReadyAndRebindAll();
    }
  }
}

// --- the detail ---

void Citadel_StatInfoTab::Describe(engine::Members<Citadel_StatInfoTab>& members) {
  members.Base<Tab>()
      .Field("_categoryTemplate", &Citadel_StatInfoTab::_categoryTemplate)
      .Field("_item2Template", &Citadel_StatInfoTab::_item2Template)
      .Field("_item3Template", &Citadel_StatInfoTab::_item3Template)
      .Field("_item3TitleTemplate", &Citadel_StatInfoTab::_item3TitleTemplate)
      .Field("_container", &Citadel_StatInfoTab::_container)
      .Field("_listIsEmpty", &Citadel_StatInfoTab::_listIsEmpty)
      .Property("ListIsEmpty", &Citadel_StatInfoTab::ListIsEmpty)
      .Property("ListIsEmptyText", &Citadel_StatInfoTab::ListIsEmptyText)
      .ForCode();
}

void Citadel_StatInfoTab::Open(CitadelStatisticsType type, const Ref<MyUserStatistics>& statistics) {
  // The data has to be exactly a CitadelStatInfoData, the type that ActivateCore casts to; with
  // another type the cast finds nothing.
  WidgetServices::OpenTab(WindowId::CitadelStatisticsInfo, 0, CitadelStatInfoData{type, statistics});
}

void Citadel_StatInfoTab::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null for empty or foreign data instead of throwing. The tab
  // then keeps its previous statistic and record.
  if (const auto* given = std::any_cast<CitadelStatInfoData>(&data)) {
    _statType = given->type;
    _myStatistics = given->statistics;
  }
  // The message and the row count belong to one filling, so both start anew before anything is
  // spawned.
  _listIsEmptyText.clear();
  _rows = 0;
  if (GenericWindow* window = ParentWindow())
    window->SetLocalizedTitle(Format(LocalizationTerms::Get("Statistics_Title"), CitadelStatistics::Title(_statType)));
  if (_container) {
    AnItemsPanel::ClearContainer(_container);
    AnItemsPanel::PinToTop(_container);
  }
  // The Fill methods look up descriptors, so nothing is filled before the game data exists.
  if (!Game::HasData()) return;
  // This test must stay ahead of the dispatch, because the pages that need the record use it
  // without a check.
  if (CitadelStatistics::NeedsRecord(_statType) && !_myStatistics) {
    ShowEmpty("NoStatistics_Stat");
  } else if (ResourceOf(_statType)) {
    FillResource(_statType);
  } else {
    switch (_statType) {
      case Type::Attack:
      case Type::Defense:
      case Type::Espionage:
      case Type::Reinfocement: FillBattles(_statType); break;
      case Type::Misc: FillMisc(); break;
      case Type::Influence: FillInfluence(); break;
      case Type::ResourcesAid: FillResourcesAid(); break;
      case Type::Resources: FillResources(); break;
      case Type::Hero: FillHero(); break;
      case Type::Knowledge: FillKnowledge(); break;
      case Type::Buildings: FillBuildings(); break;
      case Type::AllianceHalls: FillAllianceHalls(); break;
      case Type::Satellites: FillSatellites(); break;
      default: break;
    }
  }
  MakeBindReadyAndRebindAll();
}

// The one way rows get onto the detail page. The fill function runs before Spawn returns, so the
// lambdas passed in may capture their arguments by reference. Values are set before the row is
// bound, and only a row that was really made is counted. Headers count as rows as well.
void Citadel_StatInfoTab::Spawn(const engine::Handle<GenericBindableWidget>& row,
                                const std::function<void(GenericBindableWidget&)>& fill) {
  if (!_container || !row) return;
  auto made = AnItemsPanel::SpawnWidget(_container, row, true);
  if (!made) return;
  fill(*made);
  made->MakeBindReadyAndRebindAll();
  ++_rows;
}

// Takes a localization key, not finished text.
void Citadel_StatInfoTab::AddCategory(const std::string& title) {
  Spawn(_categoryTemplate, [&](GenericBindableWidget& row) { row.SetValue("Title", LocalizationTerms::Get(title)); });
}

// This variant looks the title up, and the Localized one takes text that is ready to show. A
// composed title such as "bonus from X" must use the other, or it would be looked up as a key.
void Citadel_StatInfoTab::AddItemValue(const std::string& title, const std::string& value, bool valueIsNegative) {
  AddLocalizedItemValue(LocalizationTerms::Get(title), value, valueIsNegative);
}

void Citadel_StatInfoTab::AddLocalizedItemValue(const std::string& title, const std::string& value,
                                                bool valueIsNegative) {
  Spawn(_item2Template, [&](GenericBindableWidget& row) {
    row.SetValue("Title", title);
    row.SetValue("Value", value);
    row.SetValue("ValueIsNegative", valueIsNegative);
  });
}

// Takes a key as title and passes the values on unchanged; the Localized variant below takes
// finished text.
void Citadel_StatInfoTab::AddItem2Value(const std::string& title, const std::string& value1, const std::string& value2,
                                        bool value1IsNegative, bool value2IsNegative) {
  AddLocalizedItem2Value(LocalizationTerms::Get(title), value1, value2, value1IsNegative, value2IsNegative);
}

void Citadel_StatInfoTab::AddLocalizedItem2Value(const std::string& title, const std::string& value1,
                                                 const std::string& value2, bool value1IsNegative,
                                                 bool value2IsNegative) {
  // The template has three cells: the title and two values, each with a negative mark of its own.
  Spawn(_item3Template, [&](GenericBindableWidget& row) {
    row.SetValue("Title", title);
    row.SetValue("Value1", value1);
    row.SetValue("Value2", value2);
    row.SetValue("Value1IsNegative", value1IsNegative);
    row.SetValue("Value2IsNegative", value2IsNegative);
  });
}

// All three arguments are keys. They head the columns of the rows that the two-value methods add
// below.
void Citadel_StatInfoTab::AddTitle3(const std::string& title1, const std::string& title2, const std::string& title3) {
  Spawn(_item3TitleTemplate, [&](GenericBindableWidget& row) {
    row.SetValue("Title1", LocalizationTerms::Get(title1));
    row.SetValue("Title2", LocalizationTerms::Get(title2));
    row.SetValue("Title3", LocalizationTerms::Get(title3));
  });
}

void Citadel_StatInfoTab::ShowEmpty(const std::string& term) {
  // The text is stored even when the scene has no message object, since ListIsEmptyText is a bound
  // property of its own. No row is spawned here.
  _listIsEmptyText = LocalizationTerms::Get(term);
  if (auto message = _listIsEmpty ? _listIsEmpty->GetComponent<Message>() : engine::Handle<Message>{})
    message->SetText(_listIsEmptyText);
}

// --- resources ---

void Citadel_StatInfoTab::FillResource(CitadelStatisticsType type) {
  // Dereferenced without a test, so the method may be called only for a type that is found in
  // kResources, as ActivateCore makes sure.
  const ResourceRow& resource = *ResourceOf(type);
  const auto held = State().Inventory().GetResource(resource.resource);
  AddCategory("General_Stat");
  if (type == Type::Food) {
    // The balance already has the upkeep taken off, so the gross rate is found by adding it back.
    // A balance of -200 with an upkeep of 500 gives three rows: -200 marked negative, 300, and
    // -500 marked negative.
    const std::int64_t net = BoostBagEx::GetFoodProductionPerHour(Bag());
    const std::uint64_t upkeep = Upkeep();
    AddItemValue("FoodPerHourExludConsumption_Stat", Comma(net), net < 0);
    // The upkeep is cast to signed before the addition; otherwise the sum would become unsigned,
    // and a negative result would print as a huge number.
    AddItemValue("FoodPerHourIncludConsumption_Stat", Comma(net + static_cast<std::int64_t>(upkeep)));
    // The upkeep is unsigned, so the minus sign is written by hand.
    AddItemValue("FoodPerHourConsumption_Stat", "-" + Comma(upkeep), true);
  } else {
    AddItemValue("ProductionPerHour_Stat", Comma(HourlyProduction(type)));
  }
  AddItemValue("YouHave_Stat", Comma(held));
  AddItemValue(resource.capacityTerm, Comma(GetBuildingResourceCapacityByType(resource.building)));
  // Silver is never protected by the storehouses.
  AddItemValue("Capacity_StoreHouse_Stat", type == Type::Silver ? std::string("0") : Comma(GetStoreHouseCapacity()));
  FillResourcesBoostsCategory(resource.speed);
  FillResourceBuildingCategory(resource.building, resource.production);
  if (type == Type::Food) FillUpkeep();
}

// Lists where the resource's speed bonus comes from, one provider to a row. Two kinds are kept:
// the resource's own and ResourceProductionSpeedPercent, which is kept for every resource.
void Citadel_StatInfoTab::FillResourcesBoostsCategory(BoostKind resourceBoostKind) {
  const auto snapshot = Bag().GetExtendedCurrentBoostSnapshot(true);
  if (!snapshot) return;
  auto wanted = [resourceBoostKind](BoostKind kind) {
    return kind == resourceBoostKind || kind == BoostKind::ResourceProductionSpeedPercent;
  };
  std::vector<Ref<BoostValueWithProvider>> kept;
  for (const auto& boost : snapshot->Boosts)
    if (boost && boost->BoostWithProvider && wanted(boost->BoostWithProvider->BoostKind)) kept.push_back(boost);
  // The boosts are filtered before the header is spawned, so a resource without bonuses gets no
  // empty section.
  if (kept.empty()) return;
  AddCategory("Bonuses_Stat");
  const GameDataStorage& data = Game::Data();
  bool setsListed = false;
  for (const auto& boost : kept) {
    const auto& provider = boost->BoostWithProvider->ProviderId;
    const BoostKind kind = boost->BoostWithProvider->BoostKind;
    // A boost without a provider becomes UndefinedProvider, which matches no titled case below.
    const auto providerKind =
        provider ? static_cast<ProviderKind>(provider->ProviderKind) : ProviderKind::UndefinedProvider;
    // An empty title means no row. It stays empty for an unlisted provider, a research without an
    // id, or a piece of equipment that is no longer found.
    std::string title;
    switch (providerKind) {
      case ProviderKind::ResearchProvider:
        if (provider->ResearchId)
          title = Format(LocalizationTerms::Get("ResearchBonus_Stat"),
                         LocalizationTerms::Get(provider->ResearchId->Id.Value() + "_Name"));
        break;
      case ProviderKind::HeroTalentProvider:
        title =
            Format(LocalizationTerms::Get("TalentBonus_Stat"), LocalizationTerms::Get(provider->TalentId + "_Name"));
        break;
      case ProviderKind::HeroEquipmentProvider:
        if (provider->EquipmentItemUID) {
          // The boost knows only the piece's unique id, so the piece is fetched first and its name
          // is looked up by the cropped item id.
          if (const auto piece = State().Equipment().GetEx(*provider->EquipmentItemUID)) {
            const ItemId id(piece->EquipmentDescriptorWithLevelCroppedId.Value());
            title = Format(LocalizationTerms::Get("EquipmentBonus_Stat"),
                           LocalizationTerms::Get(std::string(id.CroppedId()) + "_Name"));
          }
        }
        break;
      case ProviderKind::BoostCardProvider:
        // A card is named after the kind it carries, while the VIP case below uses the kind of the
        // resource being shown.
        title = Format(LocalizationTerms::Get("BoostBonus_Stat"),
                       LocalizationTerms::Get(std::string(EnumName(kind)) + "_Name"));
        break;
      case ProviderKind::VipProvider:
        title = Format(LocalizationTerms::Get("VipBonus_Stat"),
                       LocalizationTerms::Get(std::string(EnumName(resourceBoostKind)) + "_Name"));
        break;
      case ProviderKind::SetProvider: {
        // A set's boost names no set: every equipped set's rows stand for them, once per section.
        if (setsListed) break;
        setsListed = true;
        std::set<std::string> seen;
        for (const auto& piece : State().Inventory().GetEquippedSetItems()) {
          const auto descriptor = piece ? Game::Data().GetEquipmentItemDescriptor(
                                              ItemId(piece->EquipmentDescriptorWithLevelCroppedId.Value()).CroppedId())
                                        : nullptr;
          if (!descriptor || descriptor->CroppedSetId.Value().empty()) continue;
          const std::string setId(descriptor->CroppedSetId.Value());
          // Several equipped pieces can belong to one set. insert reports false for an id already
          // seen, so three pieces of a set are handled once.
          if (!seen.insert(setId).second) continue;
          const auto set = data.GetEquipmentSetDescriptor(setId);
          if (!set || set->Levels.empty() || !set->Levels.front()) continue;
          for (const auto& provided : set->Levels.front()->ProvidedBoosts) {
            // A set can provide unrelated boosts too, so the same filter is applied to each of
            // them.
            if (!provided || !wanted(provided->Kind)) continue;
            AddLocalizedItemValue(
                Format(LocalizationTerms::Get("SetStat_Bonus"), LocalizationTerms::Get(setId + "_Name")),
                PercentOfMille(provided->Value));
          }
        }
        // The rows were added inside this case. The title is still empty here, so the general line
        // after the switch adds no further one.
        break;
      }
      case ProviderKind::SatelliteProvider: {
        const std::string name(EnumName(kind));
        title = LocalizationTerms::Get("SatelliteBonus_" + name.substr(0, name.size() > 5 ? name.size() - 5 : 0));
        break;
      }
      default: break;
    }
    if (!title.empty()) AddLocalizedItemValue(title, PercentOfMille(boost->Value));
  }
}

void Citadel_StatInfoTab::FillResourceBuildingCategory(BuildingType building, BoostKind resourceBoostProduction) {
  auto built = Built(building);
  // Leaves out the header and the column titles when no such building stands in the city.
  if (built.empty()) return;
  AddCategory("Building_Stat");
  AddTitle3("Building_Stat", "Level_Hint", "Production_Stat");
  // Highest level first: 3, 7 and 5 become 7, 5 and 3. The stable sort keeps buildings of equal
  // level in the order the city gave them.
  std::ranges::stable_sort(
      built, [](const Ref<BuildingWithLevel>& a, const Ref<BuildingWithLevel>& b) { return a->Level > b->Level; });
  const std::string name = LocalizationExt::GetLocalizedName(building);
  for (const auto& each : built) {
    const auto level = Game::Data().GetDescriptorForBuilding(building, each->Level);
    // The figure is the level's own production from the game data, not raised by the speed bonuses
    // listed above. A missing descriptor shows 0.
    AddLocalizedItem2Value(name, std::to_string(each->Level),
                           Comma(level ? BoostOf(level->Boosts, resourceBoostProduction) : 0));
  }
}

void Citadel_StatInfoTab::FillUpkeep() {
  AddCategory("Upkeep_Stat");
  AddTitle3("WarriorsType_Stat", "HeadCount_Stat", "Consumption_Stat");
  // A vector and not a map, so unit types appear in the order in which they are first met.
  std::vector<std::pair<Ref<CombatUnitType>, std::uint64_t>> byType;
  auto add = [&](const std::vector<Ref<Troop>>& troops) {
    for (const auto& troop : troops) {
      if (!troop || !troop->CombatUnitType) continue;
      // Types are matched by name, since two troops of the same type may hold separate
      // CombatUnitType objects.
      auto found = std::ranges::find_if(
          byType, [&](const auto& entry) { return entry.first->Name.Value() == troop->CombatUnitType->Name.Value(); });
      if (found == byType.end())
        byType.emplace_back(troop->CombatUnitType, troop->Amount);
      else
        found->second += troop->Amount;
    }
  };
  // Troops outside the city eat as well, so both armies go into the same sums: 200 of a type at
  // home and 50 away give one row of 250.
  add(State().UserArmy().CityArmy());
  add(State().UserArmy().OutOfCityArmy());
  for (const auto& [unit, amount] : byType) {
    const auto descriptor = Game::Data().GetDescriptorForCombatUnit(*unit);
    // With an upkeep of 3 each, 250 units cost 750 before the reduction. A type without a
    // descriptor counts as 0.
    const std::uint64_t upkeep = descriptor ? descriptor->Upkeep * amount : 0;
    const std::uint64_t lowered = BoostBagEx::DecreaseByPercent(Bag(), upkeep, {BoostKind::ArmyUpkeepReductionPercent});
    AddItem2Value(std::string(unit->Name.Value()) + "_name", Comma(amount), "-" + Comma(lowered), false, true);
  }
}

// --- the server's record ---

void Citadel_StatInfoTab::FillBattles(CitadelStatisticsType type) {
  // The record is present here, because ActivateCore does not call this method without it.
  const MyUserStatistics& record = *_myStatistics;
  // Writes the four rows that attack, defence and espionage share. The counts are 32-bit and are
  // widened to choose the signed Comma. For the ratio, negative counts are raised to 0, since
  // turning -1 into an unsigned value would make it enormous. 12 successes and 5 failures give
  // "2.4".
  auto counts = [this](const char* total, const char* success, const char* failed, const char* ratio, std::int32_t t,
                       std::int32_t s, std::int32_t f) {
    AddItemValue(total, Comma(static_cast<std::int64_t>(t)));
    AddItemValue(success, Comma(static_cast<std::int64_t>(s)));
    AddItemValue(failed, Comma(static_cast<std::int64_t>(f)));
    AddItemValue(ratio, CitadelStatistics::Ratio(static_cast<std::uint64_t>(std::max(0, s)),
                                                 static_cast<std::uint64_t>(std::max(0, f))));
  };
  if (type == Type::Attack) {
    // Stands in when the record has no such part. The reference below may bind to it, so it must
    // live as long as that reference.
    const AttackStatistics none;
    const auto& stats = record.AttackStats ? *record.AttackStats : none;
    AddCategory("Attack_Stat");
    counts("AttackTotalStat", "AttackSuccessStat", "AttackFiledStat", "AttackRatioStat", stats.TotalAttacks,
           stats.SuccessfullAttacks, stats.FailedAttacks);
  } else if (type == Type::Defense) {
    const DefenseStatistics none;
    const auto& stats = record.DefenseStats ? *record.DefenseStats : none;
    AddCategory("Defense_Stat");
    counts("DefenseTotalStat", "DefenseSuccessStat", "DefenseFiledStat", "DefenseRatioStat", stats.TotalDefenses,
           stats.SuccessfullDefenses, stats.FailedDefenses);
  } else if (type == Type::Espionage) {
    const EspionageStatistics none;
    // The player's own spying and the enemy's are separate parts of the record, and either may be
    // missing without affecting the other.
    const auto& own = record.AttackEspionageStats ? *record.AttackEspionageStats : none;
    const auto& enemy = record.DefenseEspionageStats ? *record.DefenseEspionageStats : none;
    AddCategory("Espionage_Stat");
    counts("AttackEspionageTotalStat", "AttackEspionageSuccessStat", "AttackEspionageFiledStat",
           "AttackEspionageRatioStat", own.TotalEspionages, own.SuccessfullEspionages, own.FailedEspionages);
    AddCategory("EnemyEspionage_Stat");
    counts("DefenseEspionageTotalStat", "DefenseEspionageSuccessStat", "DefenseEspionageFiledStat",
           "DefenseEspionageRatioStat", enemy.TotalEspionages, enemy.SuccessfullEspionages, enemy.FailedEspionages);
  } else {
    // Reinfocement is the only type left for this branch. It shows battles and troops and has no
    // ratio row.
    const ReinforcementsStatistics none;
    const auto& stats = record.ReinforcementsStats ? *record.ReinforcementsStats : none;
    AddCategory("Reinfocement_Stat");
    AddItemValue("ReinforcementBattlesTotalStat", Comma(static_cast<std::int64_t>(stats.BattlesParticipatedIn)));
    AddItemValue("ReinforcementBattlesWonStat", Comma(static_cast<std::int64_t>(stats.BattlesWon)));
    AddItemValue("ReinforcementBattlesLostStat", Comma(static_cast<std::int64_t>(stats.BattlesLost)));
    AddItemValue("ReinforcementTroopsKilledStat", Comma(stats.TroopsKilledByReinforcement));
    AddItemValue("ReinforcementTroopsLostStat", Comma(stats.TroopsLost));
  }
}

void Citadel_StatInfoTab::FillMisc() {
  if (const auto& list = _myStatistics->TroopsByKindStats) {
    for (const auto& kind : list->List) {
      if (!kind) continue;
      // Each unit kind opens a section of its own, with the header key made from the enumerator's
      // name.
      AddCategory(std::string(EnumName(kind->UnitKind)) + "_name");
      AddItemValue("MiscTrainedStat", Comma(kind->Trained));
      AddItemValue("MiscKilledStat", Comma(kind->KilledOfThisType));
      AddItemValue("MiscLostStat", Comma(kind->Lost));
      // Beasts get no row for healed units.
      if (kind->UnitKind != CombatUnitKind::Beasts) AddItemValue("MiscHealedStat", Comma(kind->Healed));
      AddItemValue("MiscDismissedStat", Comma(kind->Dismissed));
    }
  }
}

void Citadel_StatInfoTab::FillInfluence() {
  // This number dates from the fetch at the list's first opening.
  AddItemValue("MaxInfuenceStat", Comma(_myStatistics->MaximumInfluence));
  // The current influence is the client's own count, not the record's.
  AddItemValue("CurrentInfluenceStat", Comma(State().Inventory().Get("Influence")));
}

void Citadel_StatInfoTab::FillResourcesAid() {
  std::uint64_t convoysSent = 0, convoysReceived = 0, sent = 0, received = 0;
  // The entries are kept because they are walked twice later, once for what was sent and once for
  // what was received.
  std::vector<Ref<ResourceExchangeByKindStatistics>> entries;
  if (const auto& list = _myStatistics->TradeConvoyStats) {
    // Convoys are counted by the record's own totals, while the amounts of resources have to be
    // summed from the entries.
    convoysSent += list->TotalSent;
    convoysReceived += list->TotalReceived;
    for (const auto& entry : list->List) {
      if (!entry) continue;
      entries.push_back(entry);
      sent += entry->Sent;
      received += entry->Received;
    }
  }
  // The general section is written even without convoy statistics, and its sums are then 0.
  AddCategory("General_Stat");
  AddItemValue("ConvoysSentStat", Comma(convoysSent));
  AddItemValue("ConvoysReseivedStat", Comma(convoysReceived));
  AddItemValue("ConvoysCountRatioStat", CitadelStatistics::Ratio(convoysSent, convoysReceived));
  AddItemValue("ConvoysResourcesSentStat", Comma(sent));
  AddItemValue("ConvoysResourcesReseivedStat", Comma(received));
  AddItemValue("ConvoysResourcesRatioStat", CitadelStatistics::Ratio(sent, received));
  auto title = [](const Ref<ResourceExchangeByKindStatistics>& entry) {
    // The cropped id is copied into a string while the temporary ItemId is still alive, so the
    // returned key does not depend on it.
    return std::string(ItemId(entry->ItemId ? entry->ItemId->Id.Value() : std::string()).CroppedId()) + "_Name";
  };
  AddCategory("ConvoysHelpSentStat");
  for (const auto& entry : entries) AddItemValue(title(entry), Comma(entry->Sent));
  AddCategory("ConvoysHelpReceivedStat");
  for (const auto& entry : entries) AddItemValue(title(entry), Comma(entry->Received));
}

void Citadel_StatInfoTab::FillResources() {
  AddCategory("General_Stat");
  if (const auto& list = _myStatistics->ResourceStats) {
    // The rows follow the record's order, each titled by a key made from the kind of change.
    for (const auto& change : list->Statistics)
      if (change) AddItemValue(std::string(EnumName(change->ChangeType)) + "StatName", Comma(change->Amount));
  }
}

// --- what strengthens the player ---

void Citadel_StatInfoTab::FillHero() {
  PlayerState& state = State();
  const auto& hero = state.Hero().HeroInfo();
  // Counts pieces and not stacks: two stacks of 3 and 4 gems give 7. One pass over the inventory
  // serves both sums.
  std::uint64_t materials = 0, gems = 0;
  for (const auto& item : state.Inventory().AllItems()) {
    if (!item) continue;
    const auto kind = ItemId(item->Itemid.Value()).Kind();
    if (kind == ItemKind::Material) materials += item->Count;
    if (kind == ItemKind::Gem) gems += item->Count;
  }
  AddCategory("General_Stat");
  AddItemValue("Level_Stat", hero ? std::to_string(hero->Level) : std::string("0"));
  AddItemValue("Experience", Comma(state.Inventory().Get("XP")));
  AddItemValue("ItemsQuantity_Stat", std::to_string(state.Equipment().Count()));
  AddItemValue("MaterialsQuantity_Stat", Comma(materials));
  AddItemValue("GemsQuantity_Stat", Comma(gems));
  // Only talents with at least one level are kept, so the unlocked count equals the number of rows
  // that follow it.
  std::vector<Ref<HeroTalentWithLevel>> learnt;
  for (const auto& talent : state.HeroSkills().GetAllHeroTalents())
    if (talent && talent->Level > 0) learnt.push_back(talent);
  AddCategory("Skills_Stat");
  AddItemValue("SkillsUnlocked_Stat", std::to_string(learnt.size()));
  for (const auto& talent : learnt) {
    const std::string id(talent->TalentId.Value());
    const auto descriptor = Game::Data().GetDescriptorForTalent(id);
    // A talent at level 3 of 10 reads "3/10"; without a descriptor the maximum is shown as 0.
    AddLocalizedItemValue(Format(LocalizationTerms::Get("SkillValue_Stat"), LocalizationTerms::Get(id + "_Name")),
                          Format("{0}/{1}", talent->Level, descriptor ? descriptor->MaxLevel : 0));
  }
}

void Citadel_StatInfoTab::FillKnowledge() {
  std::vector<Ref<ResearchInfo>> learnt;
  for (const auto& research : State().ResearchLab().GetAllResearches())
    if (research && research->Research && research->Research->Level > 0) learnt.push_back(research);
  // Returns 0 for a research that is not learnt. The grouping below relies on this to leave such
  // researches out.
  auto levelOf = [&](std::string_view id) -> std::int32_t {
    for (const auto& research : learnt)
      if (research->Research->ResearchId.Value() == id) return research->Research->Level;
    return 0;
  };
  // By visual group, in the order of each group's first research in the game data.
  std::vector<std::pair<ResearchVisualGroup, std::vector<Ref<ResearchDescriptor>>>> groups;
  // The walk goes over the game data and not over the learnt list, because its order decides the
  // order of groups and rows.
  for (const auto& descriptor : Game::Data().GetAllResearches()) {
    if (!descriptor || levelOf(descriptor->ResearchId.Value()) == 0) continue;
    auto group =
        std::ranges::find_if(groups, [&](const auto& entry) { return entry.first == descriptor->VisualGroup; });
    if (group == groups.end())
      groups.push_back({descriptor->VisualGroup, {descriptor}});
    else
      group->second.push_back(descriptor);
  }
  int added = 0;
  for (const auto& [group, descriptors] : groups) {
    AddCategory(std::string(EnumName(group)) + "_Name");
    for (const auto& descriptor : descriptors) {
      const std::string id(descriptor->ResearchId.Value());
      const std::int32_t level = levelOf(id);
      for (const auto& entry : descriptor->Levels) {
        // Only the entry of the reached level counts: at level 3 the boosts of entry 3 are shown,
        // and those of 1 and 2 are not added.
        if (!entry || entry->Level != level) continue;
        for (const auto& boost : entry->Boosts) {
          if (!boost) continue;
          // For kinds ending in "LevelValue" the row shows the research's name with an empty
          // value.
          const bool levelValue = EndsWith(EnumName(boost->Kind), "LevelValue");
          AddLocalizedItemValue(LocalizationTerms::Get(id + "_Name"),
                                levelValue ? std::string() : BoostValueEx::GetSignStringValue(*boost));
          ++added;
        }
      }
    }
  }
  // Counts boosts and not _rows, because the group headers have already raised that number even
  // when no boost was found.
  if (added == 0) ShowEmpty("NoKnowlages");
}

void Citadel_StatInfoTab::FillBuildings() {
  for (const auto& row : kBuildingBoosts) {
    // A row without a header stays in the section opened before it.
    if (row.header) AddCategory(row.header);
    bool negative = false;
    // Boosts at zero are listed too, so the page has the same rows for each player.
    const std::string value = CitadelStatistics::GetBoostValue(row.kind, Current(row.kind), negative);
    AddItemValue(row.term, value, negative);
  }
}

void Citadel_StatInfoTab::FillAllianceHalls() {
  PlayerState& state = State();
  const auto& alliance = state.AlliancesManager().UserAllianceInfo();
  int listed = 0;
  // Without an alliance or its id the loop is skipped, and the empty message at the end covers
  // that case too.
  if (alliance && alliance->AllianceId) {
    for (const auto& hall : state.AllianceHallManager().AllianceHalls()) {
      if (!hall || !hall->Info || hall->AllianceHallKindState != 1) continue;
      const auto& info = *hall->Info;
      // The ids are dereferenced to compare their values, since the hall and the alliance may hold
      // separate objects for the same id.
      if (!info.CapturedBy || !(*info.CapturedBy == *alliance->AllianceId)) continue;
      const std::int32_t id = info.HallId ? info.HallId->Id : 0;
      AddCategory(Format("AllianceHall{0}_Name", id));
      // A default boost is in place before the search, so the row below has an object to read even
      // if no descriptor matches the hall. The loop does not stop at a match, so the last one
      // counts.
      Ref<SimpleBoostValue> boost = MakeRef<SimpleBoostValue>();
      for (const auto& kind : Game::Data().GetAllAHDescriptors())
        if (kind && kind->Id == id && kind->ProvidedBoostValue) boost = kind->ProvidedBoostValue;
      AddLocalizedItemValue(LocalizationTerms::Get(std::string(EnumName(boost->Kind)) + "_Name"),
                            BoostValueEx::GetSignStringValue(*boost));
      AddItemValue("AllianceHallTaxStat", Format("{0}%", info.CurrentTax));
      ++listed;
    }
  }
  if (listed == 0) ShowEmpty("no_bonuses");
}

void Citadel_StatInfoTab::FillSatellites() {
  const auto snapshot = Bag().GetExtendedCurrentBoostSnapshot(true);
  int listed = 0;
  if (snapshot) {
    for (const auto& boost : snapshot->Boosts) {
      // Satellite boosts are recognised by the satellite id of their provider, not by the provider
      // kind. Each pointer on the way is tested before the next one is followed.
      if (!boost || !boost->BoostWithProvider || !boost->BoostWithProvider->ProviderId ||
          !boost->BoostWithProvider->ProviderId->SatelliteId)
        continue;
      // Shown in whole percent: the integer division turns 125 into "12%".
      AddLocalizedItemValue(
          LocalizationTerms::Get(std::string(EnumName(boost->BoostWithProvider->BoostKind)) + "_Name"),
          std::to_string(boost->Value / 10) + "%");
      ++listed;
    }
  }
  // Covers both a missing snapshot and one without satellite boosts.
  if (listed == 0) ShowEmpty("SatelliteEmptyList_Text");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Citadel_StatisticsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Citadel_StatInfoTab)
