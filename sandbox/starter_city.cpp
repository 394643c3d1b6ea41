#include "sandbox/starter_city.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/army_changes.h"
#include "sandbox/inventory.h"
#include "sandbox/player_names.h"
#include "sandbox/starter_gear.h"

namespace orbisk::sandbox {

namespace {

struct Placed {
  std::int32_t Cell;
  BuildingType Type;
  std::int32_t Level;
};

// Inside the walls first (cells 0 to 25, none of them reserved for a unique building), then the economy outside.
constexpr std::array kBuildings = {
    Placed{0, BuildingType::Citadel, StarterCity::CitadelLevel},
    Placed{1, BuildingType::Walls, StarterCity::CitadelLevel - 1},
    Placed{2, BuildingType::StoreHouse, 3},
    Placed{3, BuildingType::Barracks, 3},
    Placed{4, BuildingType::Hospital, 2},
    Placed{5, BuildingType::HeroHouse, 3},
    Placed{6, BuildingType::Academy, 2},
    Placed{26, BuildingType::Farm, 3},
    Placed{27, BuildingType::Farm, 3},
    Placed{28, BuildingType::Sawmill, 3},
    Placed{29, BuildingType::Sawmill, 3},
    Placed{30, BuildingType::Quarry, 2},
};

// The beginner's city: what the tutorial's acts build on.
constexpr std::array kBeginnerBuildings = {
    Placed{0, BuildingType::Citadel, StarterCity::BeginnerCitadelLevel},
    Placed{1, BuildingType::Walls, StarterCity::BeginnerCitadelLevel - 1},
    Placed{26, BuildingType::Farm, 1},
};

// The city of a lord the sandbox plays: a citadel of his standing, and barracks, farms and sawmills that bring back
// a lost army within a session (three farms and two sawmills of his citadel's level yield some 13,000 food and 9,000
// wood an hour, the barracks train some 440 at once).
constexpr std::int32_t kLordLevel = 18;
constexpr std::array kLordBuildings = {
    Placed{0, BuildingType::Citadel, kLordLevel},  Placed{1, BuildingType::Walls, kLordLevel - 1},
    Placed{2, BuildingType::StoreHouse, 3},        Placed{3, BuildingType::Barracks, kLordLevel},
    Placed{4, BuildingType::Hospital, 2},          Placed{5, BuildingType::HeroHouse, 3},
    Placed{6, BuildingType::Academy, 2},           Placed{26, BuildingType::Farm, kLordLevel},
    Placed{27, BuildingType::Farm, kLordLevel},    Placed{28, BuildingType::Sawmill, kLordLevel},
    Placed{29, BuildingType::Sawmill, kLordLevel}, Placed{30, BuildingType::Quarry, 2},
    Placed{31, BuildingType::Farm, kLordLevel},
};

constexpr std::array<std::pair<const char*, std::uint64_t>, 6> kResources = {{
    {"Food", 20000},
    {"Wood", 20000},
    {"Stone", 8000},
    {"Iron", 4000},
    {"Silver", 2000},
    {"Gold", StarterCity::Gold},
}};

// The boosts that are limits: without them a client could send no march, train no troops and free no timer.
constexpr std::array<std::pair<BoostKind, std::uint64_t>, 7> kLimits = {{
    {BoostKind::MarchesNumberValue, 2},
    {BoostKind::MarchCapacityValue, 5000},
    {BoostKind::MonsterAttackLevelValue, 1},
    {BoostKind::BeastsMaxAliveNumberValue, 10},
    {BoostKind::BeastsTrainCapacityValue, 5},
    {BoostKind::FreeTimerValue, 300},
    {BoostKind::LandmarkMaxAmount, 5},
}};

// The first unit of each kind: 200 to fight with and a hundred spies, so that a new lord can scout a neighbour or a
// camp before marching on it (a scouting takes only spies).
constexpr std::array<std::pair<CombatUnitKind, std::uint64_t>, 4> kTroops = {{
    {CombatUnitKind::Infantry, 200},
    {CombatUnitKind::Cavalry, 200},
    {CombatUnitKind::Archers, 200},
    {CombatUnitKind::Spies, 100},
}};
constexpr std::size_t kShopItems = 3;
constexpr std::uint64_t kShopItemCount = 3;

template <std::size_t N>
Ref<CityBuildings> Buildings(const std::array<Placed, N>& placing) {
  auto buildings = MakeRef<CityBuildings>();
  for (const auto& placed : placing) {
    auto entry = MakeRef<BuildingWithCell>();
    entry->CellId = MakeRef<CityCellId>();
    entry->CellId->Id = placed.Cell;
    entry->Cell = MakeRef<CityCell>();
    entry->Cell->Building = MakeRef<BuildingWithLevel>();
    entry->Cell->Building->BuildingType = placed.Type;
    entry->Cell->Building->Level = placed.Level;
    entry->Cell->State = BuildingCellState::Normal;
    buildings->Buildings.push_back(std::move(entry));
  }
  return buildings;
}

Ref<UserArmyState> Army(const GDBundle& gameData) {
  auto army = MakeRef<UserArmyState>();
  for (const auto& [kind, amount] : kTroops) {
    for (const auto& unit : gameData.CombatUnitRequirements) {
      if (!unit->UnitType || unit->UnitType->Kind != kind) continue;
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = MakeRef<CombatUnitType>(*unit->UnitType);
      troop->Amount = amount;
      army->CityTroops.push_back(std::move(troop));
      break;
    }
  }
  return army;
}

Ref<InventoryItems> Inventory(const GDBundle& gameData, DateTime now) {
  auto inventory = MakeRef<InventoryItems>();
  const auto add = [&](std::string id, std::uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::move(id);
    item->Count = count;
    item->LastUpdate = now.Ticks();
    inventory->Items.push_back(std::move(item));
  };
  for (const auto& [id, count] : kResources) add(id, count);
  std::size_t taken = 0;
  for (const auto& article : gameData.ShopItemsDescriptors) {
    if (taken == kShopItems) break;
    if (!article->IsEnabled || article->Id.Value().empty()) continue;
    add(std::string(article->Id.Value()), kShopItemCount);
    ++taken;
  }
  return inventory;
}

// The boosts of the new city's buildings that no limit stands for: the hero's house the most energy the hero holds,
// the barracks how many troops train at once (the number its window shows), the farms, sawmills and quarry what they
// produce by the hour, the hospital how many wounded it holds (a city without one holds none), and the watchtower how
// far around the city it watches (a city without one watches nothing).
constexpr std::array kGivenByBuildings = {
    BoostKind::HeroEnergyMaxValue,
    BoostKind::TrainCapacityValue,
    BoostKind::FoodProductionByBuildingsPerHourValue,
    BoostKind::WoodProductionByBuildingsPerHourValue,
    BoostKind::StoneProductionByBuildingsPerHourValue,
    BoostKind::IronProductionByBuildingsPerHourValue,
    BoostKind::SilverProductionByBuildingsPerHourValue,
    BoostKind::HospitalCapacityValue,
    BoostKind::WatchTowerRangeValue,
};

// What the new city's buildings give by the game data's levels, of the kinds given.
template <std::size_t N>
Ref<ExtendedBoostList> BuildingBoosts(const GDBundle& gameData, const std::array<Placed, N>& placing,
                                      std::span<const BoostKind> kinds) {
  auto boosts = MakeRef<ExtendedBoostList>();
  for (const auto& placed : placing) {
    for (const auto& descriptor : gameData.BuildingRequirements) {
      if (!descriptor || descriptor->BuildingType != placed.Type) continue;
      for (const auto& level : descriptor->Levels) {
        if (!level || level->Level != placed.Level) continue;
        for (const auto& given : level->Boosts) {
          if (!given || std::ranges::find(kinds, given->Kind) == kinds.end()) continue;
          auto boost = MakeRef<BoostValueWithProvider>();
          boost->BoostWithProvider = MakeRef<BoostWithProvider>();
          boost->BoostWithProvider->BoostKind = given->Kind;
          auto& provider = boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
          provider->ProviderKind = static_cast<std::int32_t>(ProviderKind::BuildingProvider);
          provider->BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>();
          provider->BuildingTypeWithCellId->BuildingType = placed.Type;
          provider->BuildingTypeWithCellId->CellId = placed.Cell;
          boost->Value = given->Value;
          boosts->Boosts.push_back(std::move(boost));
        }
      }
    }
  }
  return boosts;
}

// The buildings' boosts of the kinds given replace those of these kinds that the state holds, and each produced
// resource grows by the hour as its buildings give.
template <std::size_t N>
void GiveBuildingBoosts(UserFullState& state, const GDBundle& gameData, const std::array<Placed, N>& placing,
                        std::span<const BoostKind> kinds) {
  std::erase_if(state.Boosts->Boosts, [&](const Ref<BoostValueWithProvider>& boost) {
    return boost->BoostWithProvider->ProviderId->ProviderKind ==
               static_cast<std::int32_t>(ProviderKind::BuildingProvider) &&
           std::ranges::find(kinds, boost->BoostWithProvider->BoostKind) != kinds.end();
  });
  const auto given = BuildingBoosts(gameData, placing, kinds);
  std::ranges::copy(given->Boosts, std::back_inserter(state.Boosts->Boosts));
  for (const auto& [kind, resource] : StarterCity::Produced) {
    if (std::ranges::find(kinds, kind) == kinds.end()) continue;
    std::uint64_t perHour = 0;
    for (const auto& boost : given->Boosts)
      if (boost->BoostWithProvider->BoostKind == kind) perHour += boost->Value;
    for (const auto& item : state.Inventory->Items) {
      if (!item || item->Itemid.Value() != resource) continue;
      item->Delta = static_cast<double>(perHour) / 3600.0;
      if (perHour > 0) item->Capacity = std::max(item->Capacity, StarterCity::ProducedCapacity);
    }
  }
}

// The hero's energy: full, and growing back by the minute as the game data say (3 a minute without the constant).
Ref<InventoryItem> Energy(const GDBundle& gameData, std::uint64_t most, DateTime now) {
  double perMinute = 3.0;
  for (const auto& entry : gameData.Consts) {
    if (!entry || entry->Key.Value() != "HeroEnergyRegenerationPerMinuteBase") continue;
    if (const double base = std::atof(std::string(entry->Value.Value()).c_str()); base != 0) perMinute = base;
  }
  auto energy = MakeRef<InventoryItem>();
  energy->Itemid = "Energy";
  energy->Count = most;
  energy->Capacity = most;
  energy->MaxValue = most;
  energy->Delta = perMinute / 60.0;
  energy->LastUpdate = now.Ticks();
  return energy;
}

// The city's power: what every level of its buildings and every troop of its army brought.
std::uint64_t Influence(const GDBundle& gameData, const UserArmyState& army) {
  std::uint64_t influence = 0;
  for (const auto& placed : kBuildings) {
    for (const auto& descriptor : gameData.BuildingRequirements) {
      if (!descriptor || descriptor->BuildingType != placed.Type) continue;
      for (const auto& level : descriptor->Levels)
        if (level && level->Level <= placed.Level) influence += level->Influence;
    }
  }
  for (const auto& troop : army.CityTroops) {
    for (const auto& unit : gameData.CombatUnitRequirements) {
      if (unit->UnitType && troop->CombatUnitType &&
          unit->UnitType->Name.Value() == troop->CombatUnitType->Name.Value())
        influence += unit->Influence * troop->Amount;
    }
  }
  return influence;
}

Ref<ExtendedBoostList> Limits() {
  auto boosts = MakeRef<ExtendedBoostList>();
  for (const auto& [kind, value] : kLimits) {
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = MakeRef<BoostWithProvider>();
    boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
    boost->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::UndefinedProvider);
    boost->BoostWithProvider->BoostKind = kind;
    boost->Value = value;
    boosts->Boosts.push_back(std::move(boost));
  }
  return boosts;
}

// Cities stand apart on the kingdom map, one row of 50 after another.
Ref<KingdomLocation> Location(std::int64_t accountId) {
  const auto index = static_cast<std::int32_t>((accountId - AccountStore::FirstId) % 2500);
  auto location = MakeRef<KingdomLocation>();
  location->X = 100 + 8 * (index % 50);
  location->Y = 100 + 8 * (index / 50);
  return location;
}

Ref<UserInfoCropped> Profile(const Account& account, const std::string& cityName) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserId = MakeRef<UserId>();
  user->UserId->Id = account.Id;
  user->UserName = PlayerName(account);
  user->Rank = AllianceMemberRank::NotAMember;
  user->CitadelLevel = StarterCity::CitadelLevel;
  user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  user->UserAvatarInfo->Avatar = 1;
  user->UserLocation = Location(account.Id);
  user->CityName = cityName;
  user->KingdomId = StarterCity::Kingdom;
  user->IsActive = true;
  user->IsOnline = true;
  return user;
}

}  // namespace

Ref<QuestId> StarterCity::SuggestedQuest(const GDBundle& gameData, const CityBuildings& buildings) {
  auto reached = [&](const BuildingWithLevel& wanted) {
    return std::ranges::any_of(buildings.Buildings, [&](const Ref<BuildingWithCell>& entry) {
      return entry && entry->Cell && entry->Cell->Building &&
             entry->Cell->Building->BuildingType == wanted.BuildingType && entry->Cell->Building->Level >= wanted.Level;
    });
  };
  for (const auto& quest : gameData.QuestsDescriptors) {
    if (!quest || quest->TriggerAction != QuestTrigger::BuildTrigger || !quest->TriggerBuilding) continue;
    if (reached(*quest->TriggerBuilding)) continue;
    auto id = MakeRef<QuestId>();
    id->Id = quest->Id;
    return id;
  }
  return nullptr;
}

void StarterCity::FurnishLord(UserFullState& state, const GDBundle& gameData, DateTime now) {
  if (!state.Buildings || !state.Boosts || !state.Inventory) return;
  const auto citadel = std::ranges::find_if(state.Buildings->Buildings, [](const Ref<BuildingWithCell>& entry) {
    return entry && entry->Cell && entry->Cell->Building &&
           entry->Cell->Building->BuildingType == BuildingType::Citadel;
  });
  if (citadel != state.Buildings->Buildings.end() && (*citadel)->Cell->Building->Level >= kLordLevel) return;
  // What the old stores hold is counted at the old yields before the new ones take over.
  for (const auto& [kind, resource] : Produced)
    if (auto item = InventoryEntry(state, resource, false)) Settle(*item, now);
  state.Buildings = Buildings(kLordBuildings);
  state.CurrentSuggestedQuest = SuggestedQuest(gameData, *state.Buildings);
  GiveBuildingBoosts(state, gameData, kLordBuildings, kGivenByBuildings);
  for (const auto& [kind, resource] : Produced)
    if (auto item = InventoryEntry(state, resource, false)) item->LastUpdate = now.Ticks();
  SettleUpkeep(state, gameData, now, nullptr);
  if (state.UserInfo) state.UserInfo->CitadelLevel = kLordLevel;
}

void StarterCity::MendKept(UserFullState& state, const GDBundle& gameData) {
  if (!state.Boosts) return;
  // Kinds that a kept city may hold as a flat limit, which the levels of a building now give.
  constexpr std::array<std::pair<BoostKind, BuildingType>, 2> kNowGiven = {{
      {BoostKind::HospitalCapacityValue, BuildingType::Hospital},
      {BoostKind::WatchTowerRangeValue, BuildingType::WatchTower},
  }};
  auto& boosts = state.Boosts->Boosts;
  for (const auto& [kind, type] : kNowGiven) {
    const auto isKind = [kind](const Ref<BoostValueWithProvider>& boost, ProviderKind provider) {
      return boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind &&
             boost->BoostWithProvider->ProviderId &&
             boost->BoostWithProvider->ProviderId->ProviderKind == static_cast<std::int32_t>(provider);
    };
    if (std::erase_if(boosts, [&](const auto& boost) { return isKind(boost, ProviderKind::UndefinedProvider); }) == 0)
      continue;
    // The buildings' own boosts of the kind date from the same days: each building gives its level's afresh.
    std::erase_if(boosts, [&](const auto& boost) { return isKind(boost, ProviderKind::BuildingProvider); });
    std::vector<Placed> givers;
    for (const auto& entry : state.Buildings ? state.Buildings->Buildings : std::vector<Ref<BuildingWithCell>>{}) {
      if (entry && entry->CellId && entry->Cell && entry->Cell->Building &&
          entry->Cell->Building->BuildingType == type && entry->Cell->Building->Level > 0)
        givers.push_back({entry->CellId->Id, type, entry->Cell->Building->Level});
    }
    const auto kinds = std::array{kind};
    for (const auto& giver : givers)
      std::ranges::copy(BuildingBoosts(gameData, std::array{giver}, kinds)->Boosts, std::back_inserter(boosts));
  }
}

Ref<UserFullState> StarterCity::Make(const Account& account, const GDBundle& gameData, DateTime now) {
  // The city bears its lord's name, as the other lords' cities do, until the player names it.
  const std::string cityName = PlayerName(account) + "'s hold";
  auto state = MakeRef<UserFullState>();
  state->CityLocation = Location(account.Id);
  state->Buildings = Buildings(kBuildings);
  state->CurrentSuggestedQuest = SuggestedQuest(gameData, *state->Buildings);
  state->Hero = MakeRef<HeroInfo>();
  state->Hero->NameInfo = MakeRef<HeroNameInfo>();
  state->Hero->NameInfo->Name = "Hero";
  state->Hero->Level = 1;
  state->Hero->SkinInfo = MakeRef<HeroSkinInfo>();
  state->Hero->SkinInfo->Skin = 1;
  state->HeroInCity = true;
  state->UserArmy = Army(gameData);
  state->Researches = MakeRef<UserResearches>();
  state->Inventory = Inventory(gameData, now);
  auto power = MakeRef<InventoryItem>();
  power->Itemid = "Influence";
  power->Count = Influence(gameData, *state->UserArmy);
  power->LastUpdate = now.Ticks();
  state->Inventory->Items.push_back(power);
  state->HaveSurvey = true;  // the sandbox's survey waits for every new player
  state->Boosts = Limits();
  GiveBuildingBoosts(*state, gameData, kBuildings, kGivenByBuildings);
  for (const auto& boost : state->Boosts->Boosts)
    if (boost->BoostWithProvider->BoostKind == BoostKind::HeroEnergyMaxValue)
      state->Inventory->Items.push_back(Energy(gameData, boost->Value, now));
  SettleUpkeep(*state, gameData, now, nullptr);
  state->Talents = MakeRef<HeroTalents>();
  state->EquipmentInventory = MakeRef<EquipmentItems>();
  GiveStarterGear(*state, account.Id, now);
  state->VipStatus = MakeRef<VipStatus>();
  state->VipStatus->VipLevel = 1;
  state->UserInfo = Profile(account, cityName);
  // What others read of the player's influence is the count the player's own state holds.
  state->UserInfo->Influence = static_cast<std::int64_t>(power->Count);
  // The whole tutorial is behind the player.
  state->TutorialProgress = MakeRef<TutorialProgress>();
  state->TutorialProgress->Progress = 100;
  state->ReportStats = MakeRef<ReportStats>();
  state->DailyChestState = MakeRef<DailyChestState>();
  state->MyKingdom = Kingdom;
  state->CityName = cityName;
  state->ChatStatus = MakeRef<ChatStatus>();
  state->ChatStatus->Role = ChatRoleKind::Regular;
  return state;
}

Ref<UserFullState> StarterCity::MakeBeginner(const Account& account, const GDBundle& gameData, DateTime now) {
  auto state = Make(account, gameData, now);
  state->Buildings = Buildings(kBeginnerBuildings);
  state->CurrentSuggestedQuest = SuggestedQuest(gameData, *state->Buildings);
  state->UserArmy = MakeRef<UserArmyState>();
  // Its one farm produces; what the tutorial's acts build later gives the rest.
  GiveBuildingBoosts(*state, gameData, kBeginnerBuildings, std::span(kGivenByBuildings).subspan(2));
  SettleUpkeep(*state, gameData, now, nullptr);
  const auto influence = Influence(gameData, *state->UserArmy);
  for (const auto& item : state->Inventory->Items)
    if (item && item->Itemid.Value() == "Influence") item->Count = influence;
  state->UserInfo->CitadelLevel = BeginnerCitadelLevel;
  state->UserInfo->Influence = static_cast<std::int64_t>(influence);
  state->TutorialProgress->Progress = 0;
  return state;
}

}  // namespace orbisk::sandbox
