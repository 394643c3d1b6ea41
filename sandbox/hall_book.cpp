/*
 * Keeps each kingdom's halls in a map by id that is filled on first access. Find, HeldBy and Grant
 * all go through Halls, which seeds an empty map from the game data and deals out the first
 * holders, so they need the game data and the alliance book even for a plain lookup. They return
 * pointers into the maps, which std::map keeps valid while other halls are added. Iteration runs
 * in id order, so the first hall means the one with the lowest id.
 */
#include "sandbox/hall_book.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "sandbox/alliance_book.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {
namespace {

// The storage of a held hall: what some weeks of its tax have gathered, iron beyond a convoy's limit.
constexpr std::array<std::pair<const char*, std::uint64_t>, 5> kStored = {{
    {"Food", 3'200'000},
    {"Stone", 1'600'000},
    {"Iron", 5'400'000},
    {"Wood", 1'800'000},
    {"Silver", 600'000},
}};

// The other alliances that hold a hall: the first three that the book seeded after its own.
constexpr int kOtherHolders = 3;

// An empty storage still lists every resource, with a count of 0, rather than having no items.
Ref<LootBag> Storage(bool full) {
  auto storage = MakeRef<LootBag>();
  for (const auto& [id, count] : kStored) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string(id);
    item->Count = full ? count : 0;
    storage->Items.push_back(item);
  }
  return storage;
}

// An army of the first unit of each kind named, `amount` of each.
Ref<ArmyState> Army(const GDBundle& data, std::initializer_list<CombatUnitKind> kinds, std::uint64_t amount) {
  // For each kind the first matching unit in the order of the game data is taken; a kind that no
  // unit has adds no troop.
  auto army = MakeRef<ArmyState>();
  for (const auto kind : kinds) {
    for (const auto& unit : data.CombatUnitRequirements) {
      if (!unit || !unit->UnitType || unit->UnitType->Kind != kind) continue;
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = MakeRef<CombatUnitType>(*unit->UnitType);
      troop->Amount = amount;
      army->Troops.push_back(troop);
      break;
    }
  }
  return army;
}

// Of the march id only the owner's user id is filled in here. A null hero means that the army
// stands there without one.
Ref<AHReinforcementEntry> Stationed(const UserInfoCropped& member, Ref<ArmyState> army, Ref<HeroInfo> hero) {
  auto entry = MakeRef<AHReinforcementEntry>();
  entry->ReinforcementId = MakeRef<MarchId>();
  entry->ReinforcementId->UserId = member.UserId;
  entry->ReinforcementArmy = std::move(army);
  entry->HeroInReinforcement = std::move(hero);
  return entry;
}

}  // namespace

std::map<std::int32_t, HallBook::Hall>& HallBook::Halls(const GDBundle& data, AllianceBook& alliances,
                                                        std::int32_t kingdom) {
  // The index operator creates an empty map for a kingdom asked for the first time, which the next
  // line then seeds.
  auto& halls = kingdom == StarterCity::Kingdom ? _halls : _elsewhere[kingdom];
  // Emptiness is the only mark of an unseeded kingdom. With no hall in the game data the map stays
  // empty and each call tries again.
  if (halls.empty()) Seed(data, alliances, kingdom, halls);
  return halls;
}

HallBook::Hall* HallBook::Find(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom, std::int32_t id) {
  auto& halls = Halls(data, alliances, kingdom);
  const auto found = halls.find(id);
  return found == halls.end() ? nullptr : &found->second;
}

HallBook::Hall* HallBook::HeldBy(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom,
                                 const AllianceId& alliance) {
  for (auto& [id, hall] : Halls(data, alliances, kingdom)) {
    // A free hall has a null holder, so that is tested before the ids are compared by value.
    if (hall.Holder && *hall.Holder == alliance) return &hall;
  }
  return nullptr;
}

HallBook::Hall* HallBook::Grant(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom,
                                const Ref<AllianceId>& alliance) {
  if (!alliance) return nullptr;
  for (auto& [id, hall] : Halls(data, alliances, kingdom)) {
    // With the lowest hall held and the next two free, the lower of those two passes to the
    // alliance.
    if (hall.Holder) continue;
    PassTo(hall, *alliance);
    return &hall;
  }
  return nullptr;
}

void HallBook::PassTo(Hall& hall, const AllianceId& alliance) {
  // The hall gets its own copy of the id, while Seed lets a hall share the id object of the
  // alliance's info.
  hall.Holder = MakeRef<AllianceId>(alliance);
  hall.Tax = kFirstTax;
  hall.TaxChangedTicks = 0;
  hall.Storage = Storage(false);
  hall.Reinforcements.clear();
  hall.Convoys.clear();
}

void HallBook::Seed(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom,
                    std::map<std::int32_t, Hall>& halls) {
  for (const auto& descriptor : data.AHBonuses) {
    if (!descriptor) continue;
    // Two descriptors with the same id end up as one hall.
    auto& hall = halls[descriptor->Id];
    hall.Id = descriptor->Id;
    hall.Storage = Storage(false);
  }
  // The code below dereferences the first hall, so there must be at least one.
  if (halls.empty()) return;
  if (kingdom != StarterCity::Kingdom) {
    // The sandbox's alliances that stand in this kingdom hold its first halls.
    auto next = halls.begin();
    for (auto* alliance : alliances.All(StarterCity::Kingdom)) {
      // The distance from the start counts the halls already given: after three it equals
      // kOtherHolders and the loop ends.
      if (next == halls.end() || std::distance(halls.begin(), next) == kOtherHolders) break;
      // An alliance of another kingdom, or one without played members, is passed over without
      // using up a hall.
      if (alliance->Info->AllianceId->KingdomId != kingdom || alliance->Played.empty()) continue;
      next->second.Holder = alliance->Info->AllianceId;
      next->second.Tax = kFirstTax;
      next->second.Storage = Storage(true);
      ++next;
    }
    return;
  }
  auto& oaks = alliances.Fellowship(kingdom);
  const auto held = halls.begin();
  held->second.Holder = oaks.Info->AllianceId;
  held->second.Tax = kFirstTax;
  held->second.Storage = Storage(true);
  // Two of its generals keep armies there, one with its hero.
  if (oaks.Played.size() > 2) {
    auto hero = MakeRef<HeroInfo>();
    hero->NameInfo = MakeRef<HeroNameInfo>();
    hero->NameInfo->Name = std::string("Brenna's Warden");
    hero->Level = 12;
    hero->SkinInfo = MakeRef<HeroSkinInfo>();
    hero->SkinInfo->Skin = 1;
    // Members 1 and 2 are read here, hence the check for more than two; member 0 stations no army.
    held->second.Reinforcements.push_back(Stationed(
        *oaks.Played[1], Army(data, {CombatUnitKind::Infantry, CombatUnitKind::Archers}, 1'500), std::move(hero)));
    held->second.Reinforcements.push_back(
        Stationed(*oaks.Played[2], Army(data, {CombatUnitKind::Cavalry}, 2'250), nullptr));
  }
  // The first hall is taken, so the others start at the second, which may already be the end; the
  // loop checks that before it writes.
  auto next = std::next(halls.begin());
  int others = 0;
  for (auto* alliance : alliances.All(kingdom)) {
    if (others == kOtherHolders || next == halls.end()) break;
    if (alliance == &oaks || alliance->Info->AllianceId->KingdomId != kingdom) continue;
    next->second.Holder = alliance->Info->AllianceId;
    // The three other holders get different taxes: 10, 15 and 20, from a first tax of 5.
    next->second.Tax = kFirstTax + 5 * (others + 1);
    next->second.Storage = Storage(true);
    ++next;
    ++others;
  }
}

}  // namespace orbisk::sandbox
