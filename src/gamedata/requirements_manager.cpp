/*
 * Checks an action against the player's state by running its descriptors through a short-lived
 * collector. The public methods look up the descriptor, work out boosted time and price, and let
 * the collector add up costs and note unmet buildings, research and talents. They then add queue
 * and beast-limit failures, and a final step compares the summed price with the inventory. That
 * step comes last because it needs the complete sums and settles the two gold flags. Healing and
 * resurrection share one path that collects many troops into a single result.
 */
#include "gamedata/requirements_manager.h"

#include <functional>
#include <string>

#include "core/errors.h"
#include "core/log.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/gd_consts.h"
#include "gamedata/item_kind.h"
#include "gamedata/loot_bag_ex.h"

namespace orbisk {

using ResourceFunction = std::function<std::uint64_t(std::uint64_t)>;

// Accumulates one check.
class RequirementsManager::RequirementsCollector {
 public:
  // The flag limits a check to its inventory price: building, research and talent requirements are
  // then passed over without a failure.
  RequirementsCollector(const IResearchManager& research, const IInventory& inventory, const ICityManager& city,
                        const IHeroTalentsManager& talents, bool shouldSkipNonResourceRequirements)
      : _research(research),
        _inventory(inventory),
        _city(city),
        _talents(talents),
        _shouldSkipNonResourceRequirements(shouldSkipNonResourceRequirements) {}

  // Adds one descriptor to the running totals, so it can be called repeatedly, as healing does for
  // each troop in the list. `gold` and `time` arrive already scaled and boosted by the caller,
  // while `resources` turns a requirement's own count into the amount to charge. Inventory items
  // are only summed here and compared in the final step; buildings, research and talents are
  // judged at once.
  template <IRequirementsProvider Provider>
  void Collect(const Provider& provider, std::uint64_t gold, std::uint64_t time, const ResourceFunction& resources) {
    const std::vector<Ref<Requirement>>& requirements = provider.Requirements;
    AddTime(time);
    AddGold(gold);
    FillGoldWithResourcesPrice(requirements, gold);
    for (const auto& requirement : requirements) {
      switch (requirement->RequirementType) {
        case RequirementType::InventoryRequirement:
          AddInventoryRequirement(requirement->InventoryId, resources(requirement->InventoryCount));
          break;
        case RequirementType::BuildingRequirement: AddBuildingRequirement(*requirement->Building); break;
        case RequirementType::ResearchRequirement: AddResearchRequirement(*requirement->ResearchRequirement); break;
        case RequirementType::HeroTalentRequirements: AddHeroTalentRequirement(*requirement->TalentRequirements); break;
        default:
          // A requirement type without a case aborts the whole check, so a new type needs its own
          // case before descriptors can use it.
          throw ArgumentOutOfRangeError("RequirementType",
                                        std::to_string(static_cast<int>(requirement->RequirementType)));
      }
    }
  }

  // A queue that gold can still buy past.
  void AddFailedWoGold(RequirementPtr requirement) {
    // The copy must come before the move: in the other order the first list would receive an empty
    // pointer.
    AllRequirements.push_back(requirement);
    FailedRequirements.push_back(std::move(requirement));
  }
  // A limit that gold cannot buy past.
  void AddFailedAlways(RequirementPtr requirement) {
    // Closes the gold-alone variant on top of recording the failure. The final step can lower that
    // flag but never raises it, so the decision holds.
    AddFailedWoGold(std::move(requirement));
    CanBuildForGoldWithoutResources = false;
  }

  void AddTime(std::uint64_t time) { TimeInSecs += time; }
  void AddGold(std::uint64_t gold) { GoldPrice += gold; }
  // The bag keeps one entry per item, counts summed.
  void AddInventoryRequirement(const std::string& id, std::uint64_t amount) {
    LootBagEx::Append(*ResourcePrice, id, amount);
  }

  // The last step of every check: what the player lacks, and whether gold can buy the action.
  ValidationResult FinalizeInventoryRequirements(LocalTicks currentTicks) {
    // Comparing the summed bag rather than single requirements matters when several troops draw on
    // one item: two needs of 60 with 100 held would each pass alone, but their total of 120 fails.
    // Holding exactly the price is enough. The recorded amount is the whole price, not the
    // shortfall.
    for (const auto& item : ResourcePrice->Items) {
      const auto& id = item->Itemid.Value();
      if (item->Count > _inventory.Get(id, currentTicks)) {
        FailedRequirements.push_back(std::make_shared<InventoryItemRequirement>(id, item->Count));
      }
    }
    // Starts afresh from true, so this flag rests on the holdings for the gold-with-resources bag
    // and the gold test below, whatever was set earlier.
    CanBuildForGoldWithResources = true;
    for (const auto& item : GoldWithResourcesPrice->Items) {
      if (item->Count > _inventory.Get(item->Itemid.Value(), currentTicks)) CanBuildForGoldWithResources = false;
    }
    // A gold price of 0 wraps to the largest count and never suffices: free actions have no gold variant.
    const auto gold = LootBagEx::GetFirstItemOrDefault(*GoldWithResourcesPrice, ItemIds::Gold().Str());
    // Subtracting 1 and using less-than still accepts an exact holding: a price of 500 with 500
    // held tests 499 < 500 and passes, with 499 held it fails. The pointer is tested first because
    // the lookup may find no gold entry.
    const bool goldSuffices = gold && gold->Count - 1 < _inventory.Get(ItemIds::Gold().Str(), currentTicks);
    if (!goldSuffices) CanBuildForGoldWithResources = CanBuildForGoldWithoutResources = false;
    return Result();
  }

  // Packs the totals as they stand, without any checks, so the gold flags mean something only
  // after the final step.
  ValidationResult Result() const {
    return ValidationResult({.TimeInSecs = TimeInSecs,
                             .ResourcePrice = ResourcePrice,
                             .FailedRequirements = FailedRequirements,
                             .AllRequirements = AllRequirements,
                             .GoldPrice = GoldPrice,
                             .GoldWithResourcesPrice = GoldWithResourcesPrice,
                             .AreGoldRequirementsSatisfied = CanBuildForGoldWithoutResources,
                             .AreGoldWithResourcesRequirementsSatisfied = CanBuildForGoldWithResources});
  }

  // The totals are public because the manager's methods adjust some of them between collecting and
  // the final step, such as the reduced gold price for healing.
  std::uint64_t TimeInSecs = 0;
  std::vector<RequirementPtr> AllRequirements;
  std::vector<RequirementPtr> FailedRequirements;
  Ref<LootBag> ResourcePrice = MakeRef<LootBag>();
  Ref<LootBag> GoldWithResourcesPrice = MakeRef<LootBag>();
  std::uint64_t GoldPrice = 0;
  bool CanBuildForGoldWithResources = true;
  // Starts open and is only ever lowered, by unmet buildings, research or talents, by the beast
  // limit, or by too little gold.
  bool CanBuildForGoldWithoutResources = true;

 private:
  // Builds the price for paying with gold: the items that gold does not replace, plus the gold
  // itself. An item belongs here when its id starts with one of the listed prefixes.
  void FillGoldWithResourcesPrice(const std::vector<Ref<Requirement>>& requirements, std::uint64_t gold) {
    for (const auto& requirement : requirements) {
      const auto& id = requirement->InventoryId;
      for (const auto& kept : GDConsts::ItemsToAddInPriceWithGold()) {
        if (id.starts_with(kept)) {
          LootBagEx::Append(*GoldWithResourcesPrice, id, requirement->InventoryCount);
          // Stops at the first matching prefix; otherwise an id that matches two of them would be
          // charged twice.
          break;
        }
      }
    }
    LootBagEx::Append(*GoldWithResourcesPrice, ItemIds::Gold().Str(), gold);
  }

  void AddBuildingRequirement(const BuildingWithLevel& building) {
    if (_shouldSkipNonResourceRequirements) return;
    // Reaching the level exactly is enough: level 5 required and level 5 held passes, level 4
    // fails. A failure also closes the gold-alone variant, since gold cannot stand in for a
    // building.
    if (_city.GetEffectiveLevelOfBuilding(building.BuildingType) < building.Level) {
      FailedRequirements.push_back(std::make_shared<BuildingRequirement>(building.BuildingType, building.Level));
      CanBuildForGoldWithoutResources = false;
    }
  }

  void AddResearchRequirement(const ResearchWithLevel& research) {
    if (_shouldSkipNonResourceRequirements) return;
    if (!_research.IsResearchFinished(research.ResearchId.Value(), research.Level)) {
      FailedRequirements.push_back(std::make_shared<ResearchRequirement>(research.ResearchId.Value(), research.Level));
      CanBuildForGoldWithoutResources = false;
    }
  }

  void AddHeroTalentRequirement(const HeroTalentWithLevel& talent) {
    if (_shouldSkipNonResourceRequirements) return;
    if (_talents.GetCurrentTalentLevel(talent.TalentId.Value()) < talent.Level) {
      FailedRequirements.push_back(std::make_shared<TalentRequirement>(talent.TalentId.Value(), talent.Level));
      CanBuildForGoldWithoutResources = false;
    }
  }

  // Borrowed from the manager; a collector lives only for the length of one check.
  const IResearchManager& _research;
  const IInventory& _inventory;
  const ICityManager& _city;
  const IHeroTalentsManager& _talents;
  bool _shouldSkipNonResourceRequirements;
};

namespace {

// For actions done once, where the descriptor's counts are already the amounts to charge.
const ResourceFunction kUnchanged = [](std::uint64_t amount) { return amount; };

}  // namespace

RequirementsManager::RequirementsManager(const IInventory& inventory, const ICityManager& city,
                                         const IUserArmyManager& army, const IResearchManager& research,
                                         const IGameDataStorage& data, const ISimpleBoostsBag& boosts,
                                         const IHeroTalentsManager& talents)
    : _inventory(inventory),
      _city(city),
      _army(army),
      _research(research),
      _data(data),
      _boosts(boosts),
      _talents(talents) {}

RequirementsManager::RequirementsCollector RequirementsManager::NewCollector(
    bool shouldSkipNonResourceRequirements) const {
  return RequirementsCollector(_research, _inventory, _city, _talents, shouldSkipNonResourceRequirements);
}

ValidationResult RequirementsManager::ValidateBuildingRequirements(BuildingType type, std::int32_t level,
                                                                   LocalTicks currentTicks) const {
  const auto descriptor = _data.GetDescriptorForBuilding(type, level);
  if (!descriptor) {
    throw KeyNotFoundError("No level " + std::to_string(level) + " of " + std::string(EnumName(type)) +
                           " in the game data");
  }
  auto collector = NewCollector(false);
  // Boosts shorten the time only; the gold price goes in below as the descriptor gives it.
  const auto time = BoostBagEx::DecreaseByPercent(_boosts, descriptor->TimeInSecs, {BoostKind::BuildingSpeedPercent});
  collector.Collect(*descriptor, descriptor->Gold, time, kUnchanged);
  // A busy queue fails the plain start but leaves the gold flags alone, so a gold variant can stay
  // open.
  if (!_city.CheckQueueIsEmpty()) collector.AddFailedWoGold(std::make_shared<BuildQueueIsEmptyRequirement>());
  return collector.FinalizeInventoryRequirements(currentTicks);
}

ValidationResult RequirementsManager::ValidateResearchRequirement(std::string_view researchId, std::int32_t level,
                                                                  LocalTicks currentTicks) const {
  const auto descriptor = _data.GetDescriptorForResearch(researchId, level);
  auto collector = NewCollector(false);
  const auto time = BoostBagEx::DecreaseByPercent(_boosts, descriptor->TimeInSecs, {BoostKind::ResearchSpeedPercent});
  collector.Collect(*descriptor, descriptor->Gold, time, kUnchanged);
  if (!_research.CheckQueueIsEmpty()) {
    collector.AddFailedWoGold(std::make_shared<ResearchQueueIsEmptyRequirement>());
    // When the research in progress is this very one, gold alone cannot start it again; with
    // another research in the queue that variant stays possible.
    if (_research.GetCurrentResearchState(researchId) == ResearchState::ResearchUpgrading) {
      collector.CanBuildForGoldWithoutResources = false;
    }
  }
  return collector.FinalizeInventoryRequirements(currentTicks);
}

ValidationResult RequirementsManager::ValidateCombatUnitRequirement(const CombatUnitType& type, std::uint64_t troops,
                                                                    LocalTicks currentTicks) const {
  return ValidateUnit(type, troops, false, currentTicks);
}

ValidationResult RequirementsManager::ValidateBeastsUnitRequirement(const CombatUnitType& type, std::uint64_t beasts,
                                                                    LocalTicks currentTicks) const {
  return ValidateUnit(type, beasts, true, currentTicks);
}

// Shared by troops and beasts. `beasts` picks the queue to test and whether the beast limit
// applies; the unit's own kind only triggers the warning.
ValidationResult RequirementsManager::ValidateUnit(const CombatUnitType& type, std::uint64_t count, bool beasts,
                                                   LocalTicks currentTicks) const {
  // A caller's slip, not the player's: the check still runs as asked.
  if ((type.Kind == CombatUnitKind::Beasts) != beasts) {
    Log::Warning(std::string(beasts ? "Beast training" : "Troop training") + " checked for the unit " +
                 type.Name.Value() + " of kind " + std::string(EnumName(type.Kind)));
  }
  const auto descriptor = _data.GetDescriptorForCombatUnit(type);
  auto collector = NewCollector(false);
  const std::uint64_t gold = descriptor->Gold * count;
  const auto time =
      BoostBagEx::DecreaseByPercent(_boosts, descriptor->TimeInSecs * count, {BoostKind::TrainSpeedPercent});
  const auto costBoost = GDConsts::CostReduceBoostOf(type.Name.Value());
  // Multiplies by the number of units before taking off the boost, so the reduction works on the
  // total and not on each unit's share. Units without a cost boost pay the plain product. The
  // captures by reference are fine because the function is used only during the collect call
  // below.
  const ResourceFunction resources = [&](std::uint64_t amount) {
    return costBoost ? BoostBagEx::DecreaseByPercent(_boosts, amount * count, {*costBoost}) : amount * count;
  };
  collector.Collect(*descriptor, gold, time, resources);
  if (!beasts) {
    if (!_army.IsTrainQueueEmpty()) collector.AddFailedWoGold(std::make_shared<TroopTrainQueueIsEmptyRequirement>());
  } else {
    if (!_army.IsBeastsTrainQueueEmpty()) {
      collector.AddFailedWoGold(std::make_shared<BeastsTrainQueueIsEmptyRequirement>());
    }
    // The limit counts size, not heads: 3 beasts of size 2 add 6.
    CheckBeastsCount(collector, count * descriptor->Size);
  }
  return collector.FinalizeInventoryRequirements(currentTicks);
}

// Adds up the size of the player's beasts, including those still in training or healing, and
// compares it with the boosted limit. Reaching the limit is allowed: with a limit of 10 and 8
// alive, adding 2 passes and adding 3 fails. The failure closes the gold-alone variant too.
void RequirementsManager::CheckBeastsCount(RequirementsCollector& collector, std::uint64_t sizeToAdd) const {
  const auto& army = _army.UserArmy();
  std::uint64_t alive = 0;
  for (const auto* troops :
       {&army.TrainQueue, &army.BeastsTrainQueue, &army.CityTroops, &army.HealingQueue, &army.OutOfCityTroops}) {
    for (const auto& troop : *troops) {
      if (troop->CombatUnitType->Kind != CombatUnitKind::Beasts) continue;
      alive += troop->Amount * _data.GetDescriptorForCombatUnit(*troop->CombatUnitType)->Size;
    }
  }
  if (alive + sizeToAdd > _boosts.GetCurrentValue(BoostKind::BeastsMaxAliveNumberValue)) {
    collector.AddFailedAlways(std::make_shared<BeastsMaximumAliveRequirement>());
  }
}

ValidationResult RequirementsManager::ValidateCombatUnitRequirementForHeal(const std::vector<Ref<Troop>>& troops,
                                                                           LocalTicks currentTicks) const {
  // The boost lowers the percentage itself, which then scales each unit's training time; the cost
  // stays at the full 60 percent.
  const auto healTimePercent =
      BoostBagEx::DecreaseByPercent(_boosts, HealAndResurrectPercent, {BoostKind::HealTimePercent});
  return ValidateWithCostReduce(troops, HealAndResurrectPercent, healTimePercent, true, currentTicks);
}

ValidationResult RequirementsManager::ValidateCombatUnitRequirementForResurrect(const std::vector<Ref<Troop>>& troops,
                                                                                LocalTicks currentTicks) const {
  // Here the boost lowers the cost instead. The 0 passed for the time percentage makes
  // resurrection take no time, and `false` leaves out the heal queue.
  const auto costPercent =
      BoostBagEx::DecreaseByPercent(_boosts, HealAndResurrectPercent, {BoostKind::RessurectionCostPercent});
  return ValidateWithCostReduce(troops, costPercent, 0, false, currentTicks);
}

ValidationResult RequirementsManager::ValidateWithCostReduce(const std::vector<Ref<Troop>>& troops,
                                                             std::uint64_t costPercent, std::uint64_t healTimePercent,
                                                             bool heal, LocalTicks currentTicks) const {
  // Only resources and gold count here: units the player once trained are not tested again for
  // buildings, research or talents.
  auto collector = NewCollector(true);
  std::uint64_t totalAmount = 0, beastSize = 0;
  for (const auto& troop : troops) {
    const std::uint64_t amount = troop->Amount;
    totalAmount += amount;
    const auto descriptor = _data.GetDescriptorForCombatUnit(*troop->CombatUnitType);
    // The division truncates per unit before the amount multiplies: 7 seconds at 60 percent become
    // 4, so 10 units take 40 seconds, not 42. A second boost then shortens the troop's total.
    const std::uint64_t time =
        healTimePercent == 0
            ? 0
            : BoostBagEx::DecreaseByPercent(_boosts, amount * (descriptor->TimeInSecs * healTimePercent / 100),
                                            {BoostKind::UnitsHealingSpeedPercent});
    // Gold goes in at the full training price and is reduced once after the loop. Resources are
    // reduced here, per requirement and with the multiplication first: 7 for each of 10 units at
    // 60 percent is 4200 / 100 = 42.
    collector.Collect(*descriptor, descriptor->Gold * amount, time,
                      [&](std::uint64_t r) { return r * amount * costPercent / 100; });
    if (troop->CombatUnitType->Kind == CombatUnitKind::Beasts) beastSize += amount * descriptor->Size;
  }
  // Skipped without beasts, since a player already above the limit would otherwise be refused the
  // healing of other troops.
  if (beastSize != 0) CheckBeastsCount(collector, beastSize);
  // Reducing the sum once truncates once: two troops at 3 gold each give 6 * 60 = 360, so 3, where
  // separate reductions would give 1 + 1. A result below 1 is raised to 1 as long as there are
  // units; an empty list stays at 0, which leaves the gold variants closed.
  const std::uint64_t percentOfGold = collector.GoldPrice * costPercent;
  collector.GoldPrice = percentOfGold < 100 && totalAmount != 0 ? 1 : percentOfGold / 100;
  // The gold variants ask for the reduced price that the player is shown, not the full training gold.
  if (const auto gold = LootBagEx::GetFirstItemOrDefault(*collector.GoldWithResourcesPrice, ItemIds::Gold().Str())) {
    // Must happen before the final step, which compares this count with the gold held.
    gold->Count = collector.GoldPrice;
  }
  if (heal && !_army.IsHealQueueEmpty()) {
    collector.AddFailedWoGold(std::make_shared<HeroTrainQueueIsEmptyRequirement>());
  }
  return collector.FinalizeInventoryRequirements(currentTicks);
}

ValidationResult RequirementsManager::ValidateTalentRequirements(std::string_view talentId,
                                                                 LocalTicks currentTicks) const {
  const auto descriptor = _data.GetDescriptorForTalent(talentId);
  auto collector = NewCollector(false);
  collector.Collect(*descriptor, 0, 0, kUnchanged);
  // Called for its effect on the collector, where it records the missing items; its return value
  // is dropped. The result below is built by hand instead, with both gold variants closed and a
  // gold price bag of 0, because talents are not sold for gold here.
  collector.FinalizeInventoryRequirements(currentTicks);
  return ValidationResult({.TimeInSecs = 0,
                           .ResourcePrice = collector.ResourcePrice,
                           .FailedRequirements = collector.FailedRequirements,
                           .AllRequirements = collector.AllRequirements,
                           .GoldPrice = collector.GoldPrice,
                           .GoldWithResourcesPrice = LootBagEx::CreateFromGold(0),
                           .AreGoldRequirementsSatisfied = false,
                           .AreGoldWithResourcesRequirementsSatisfied = false});
}

}  // namespace orbisk
