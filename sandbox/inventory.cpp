/*
 * Keeps a player's item counts, including those that grow or shrink with time, and pays out
 * experience and loot. Counts aren't updated by a clock: Settle works out what has come in since
 * LastUpdate when an item is read at a given time or changed. ChangeInventory makes the changes
 * and notes the new count in a list, so one action can touch many items and push them together.
 * Payments in experience take their own way, because they can raise the hero's level and bring
 * further items.
 */
#include "sandbox/inventory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/numeric.h"

namespace orbisk::sandbox {

// With `make` false a missing item gives null. The entry returned is the one in the inventory, so
// changing it changes the player's count.
Ref<InventoryItem> InventoryEntry(UserFullState& state, std::string_view id, bool make) {
  if (!state.Inventory) state.Inventory = MakeRef<InventoryItems>();
  auto& items = state.Inventory->Items;
  const auto found =
      std::ranges::find_if(items, [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == id; });
  if (found != items.end()) return *found;
  if (!make) return nullptr;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string(id);
  items.push_back(item);
  return item;
}

Ref<InventoryItem> InventoryEntry(Player& player, const std::string& id, bool make) {
  return InventoryEntry(*player.State, id, make);
}

// Gives the count as last stored, without what has come in since; InventoryCountAt brings it up to
// date first.
std::uint64_t InventoryCount(Player& player, const std::string& id) {
  const auto entry = InventoryEntry(player, id, false);
  return entry ? entry->Count : 0;
}

void Settle(InventoryItem& item, DateTime now) {
  const double delta = item.Delta;
  if (std::abs(delta) <= std::numeric_limits<double>::denorm_min()) return;
  const double seconds = static_cast<double>(now.Ticks() - item.LastUpdate) / static_cast<double>(kTicksPerSecond);
  const auto elapsed = SaturatingCast<std::int64_t>(RoundHalfEven(seconds));
  // Less than a rounded second leaves LastUpdate alone, so frequent calls don't lose time. It also
  // covers a LastUpdate later than now.
  if (elapsed < 1) return;
  // At a bound the count rests, and the time spent there counts for nothing.
  if ((delta < 0 && item.Count == 0) || (delta > 0 && item.Count >= item.Capacity && item.MaxValue != 0)) {
    item.LastUpdate = now.Ticks();
    return;
  }
  // Delta is the change per second. A count of 10 with a delta of 0.25 is 12.5 after ten seconds,
  // rounded half to even to 12.
  const double raw = static_cast<double>(item.Count) + static_cast<double>(elapsed) * delta;
  double value =
      raw > static_cast<double>(item.Capacity) ? static_cast<double>(std::max(item.Count, item.Capacity)) : raw;
  value = std::max(value, 0.0);
  if (item.MaxValue != 0 && value > static_cast<double>(item.MaxValue)) value = static_cast<double>(item.MaxValue);
  // Once a bound has cut the value, the elapsed time can't be turned back into units, so
  // LastUpdate goes straight to now.
  const bool bounded = value != raw;
  const auto count = SaturatingCast<std::uint64_t>(RoundHalfEven(value));
  // The time that runs towards the next whole unit is kept.
  if (count == item.Count) return;
  // The seconds that the whole units took: from 10 to 12 at 0.25 is 8 of the ten, and the other 2
  // stay to be counted. When the count was rounded up, as from 12.75 to 13 after 11 seconds, this
  // gives 12, and the limit below keeps LastUpdate from passing now.
  const double spent = (static_cast<double>(count) - static_cast<double>(item.Count)) / delta;
  item.LastUpdate =
      bounded ? now.Ticks()
              : std::min(now.Ticks(),
                         item.LastUpdate + SaturatingCast<std::int64_t>(spent * static_cast<double>(kTicksPerSecond)));
  item.Count = count;
}

std::uint64_t InventoryCountAt(Player& player, const std::string& id, DateTime now) {
  const auto entry = InventoryEntry(player, id, false);
  if (!entry) return 0;
  // Reading writes too: the settled count and its time are stored in the player's entry.
  Settle(*entry, now);
  return entry->Count;
}

void ChangeInventory(Player& player, const std::string& id, std::int64_t delta, DateTime now, InventoryItems& changed) {
  const auto entry = InventoryEntry(player, id, true);
  // Must come before LastUpdate is set to now, or what came in since the last change would be
  // lost.
  Settle(*entry, now);
  // Taking more than there is leaves 0 and reports nothing: 3 less 5 is 0. Whoever charges a price
  // must check the count first.
  entry->Count = static_cast<std::uint64_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(entry->Count) + delta));
  entry->LastUpdate = now.Ticks();
  // The player's record, which others read, keeps the influence in step.
  if (id == "Influence") {
    if (player.State->UserInfo) player.State->UserInfo->Influence = static_cast<std::int64_t>(entry->Count);
    player.HighestInfluence = std::max(player.HighestInfluence, entry->Count);
  }
  // An item changed twice keeps one row, with its last count. The row is a copy, so later changes
  // to the entry don't reach it.
  std::erase_if(changed.Items, [&](const Ref<InventoryItem>& item) { return item->Itemid.Value() == id; });
  changed.Items.push_back(MakeRef<InventoryItem>(*entry));
}

}  // namespace orbisk::sandbox

namespace orbisk::sandbox {

void AddInfluence(Player& player, std::int64_t gained, DateTime now, Outbox& pushes) {
  if (gained == 0) return;
  InventoryItems changed;
  ChangeInventory(player, "Influence", gained, now, changed);
  pushes.Push<push::InventoryChanged>(changed);
}

void AddHeroExperience(Player& player, const GDBundle& data, std::uint64_t amount, DateTime now,
                       InventoryItems& changed, Outbox& pushes) {
  if (amount == 0) return;
  ChangeInventory(player, "XP", static_cast<std::int64_t>(amount), now, changed);
  auto& hero = player.State->Hero;
  if (!hero) return;
  const auto total = InventoryCount(player, "XP");
  std::uint32_t level = hero->Level;
  // Finds the highest level whose total is reached, in whatever order the descriptors stand. With
  // totals of 100, 250 and 500 for levels 2, 3 and 4, a hero of level 1 with 300 goes to 3 and
  // gets the grants of both 2 and 3.
  for (const auto& descriptor : data.HeroDescriptor) {
    if (descriptor && descriptor->Level > static_cast<std::int32_t>(level) &&
        static_cast<std::uint64_t>(descriptor->TotalXP) <= total) {
      level = static_cast<std::uint32_t>(descriptor->Level);
    }
  }
  if (level == hero->Level) return;
  // Each level reached grants its talent points of both trees, its influence and its gold, as its window says.
  std::int64_t main = 0;
  std::int64_t invaders = 0;
  std::int64_t influence = 0;
  std::int64_t gold = 0;
  for (const auto& descriptor : data.HeroDescriptor) {
    if (!descriptor || descriptor->Level <= static_cast<std::int32_t>(hero->Level) ||
        descriptor->Level > static_cast<std::int32_t>(level))
      continue;
    main += descriptor->MainSkillPoints;
    invaders += descriptor->InvaderSkillPoints;
    influence += descriptor->Influence;
    gold += descriptor->Gold;
  }
  if (main > 0) ChangeInventory(player, "HeroSkillPoints", main, now, changed);
  if (invaders > 0) ChangeInventory(player, "HeroSkillPointsInvaders", invaders, now, changed);
  if (influence > 0) ChangeInventory(player, "Influence", influence, now, changed);
  if (gold > 0) ChangeInventory(player, "Gold", gold, now, changed);
  // Set only after the grants are summed, as the loop above needs the old level for its lower end.
  hero->Level = level;
  HeroLevelInfo raised;
  raised.NewLevel = static_cast<std::int32_t>(level);
  pushes.Push<push::HeroLevelChanged>(raised);
}

void AddLevelExperience(Player& player, const GDBundle& data, std::uint64_t amount, DateTime now, Outbox& pushes) {
  InventoryItems changed;
  // The boost counts in thousandths, and a fraction is dropped: 200 with a boost of 50 brings 10
  // more.
  const std::uint64_t bonus = amount * BoostValue(player, BoostKind::XPBonusPercent) / 1000;
  AddHeroExperience(player, data, amount + bonus, now, changed, pushes);
  if (!changed.Items.empty()) pushes.Push<push::InventoryChanged>(changed);
}

}  // namespace orbisk::sandbox

namespace orbisk::sandbox {

void PayItem(Player& player, const GDBundle& data, const std::string& id, std::int64_t count, DateTime now,
             InventoryItems& changed, Outbox& pushes) {
  // Experience gained must go this way, or the hero would have the points without the level they
  // reach. Taking experience away is a plain change and lowers no level.
  if (id == "XP" && count > 0) {
    AddHeroExperience(player, data, static_cast<std::uint64_t>(count), now, changed, pushes);
    return;
  }
  ChangeInventory(player, id, count, now, changed);
}

void PayBag(Player& player, const GDBundle& data, const LootBag& bag, DateTime now, Outbox& pushes) {
  InventoryItems changed;
  for (const auto& item : bag.Items)
    if (item)
      PayItem(player, data, std::string(item->Itemid.Value()), static_cast<std::int64_t>(item->Count), now, changed,
              pushes);
  if (!changed.Items.empty()) pushes.Push<push::InventoryChanged>(changed);
}

// An unknown id gives an empty bag, not null. The draws depend on the seed alone, so the same seed
// and data repeat the same bag.
Ref<LootBag> DrawLoot(const GDBundle& data, std::string_view lootId, std::uint64_t seed) {
  auto bag = MakeRef<LootBag>();
  const auto container = std::ranges::find_if(data.LootContainers, [&](const Ref<LootContainerDescriptor>& loot) {
    return loot && loot->Id.Value() == lootId;
  });
  if (container == data.LootContainers.end()) return bag;
  const auto add = [&](const SlotItem& slot) {
    // Rounded to whole units; a slot that comes to zero or less puts nothing in the bag.
    const auto count = static_cast<std::uint64_t>(std::max<long long>(0, std::llround(slot.Count)));
    if (count == 0 || slot.InventoryItemId.empty()) return;
    for (const auto& item : bag->Items) {
      if (item->Itemid.Value() != slot.InventoryItemId.Value()) continue;
      item->Count += count;
      return;
    }
    auto item = MakeRef<InventoryItem>();
    item->Itemid = slot.InventoryItemId;
    item->Count = count;
    bag->Items.push_back(item);
  };
  std::mt19937_64 random(seed);
  std::uint64_t weights = 0;
  for (const auto& slot : (*container)->Slots) {
    if (!slot) continue;
    weights += slot->Weight;
    if (slot->Weight > 0) continue;
    // A slot without weight is drawn on its own. Chance 0 means that it is always given; otherwise
    // it is a percentage, so 30 wins on 0 to 29.
    if (slot->Chance == 0 || std::uniform_int_distribution<std::uint32_t>(0, 99)(random) < slot->Chance) add(*slot);
  }
  for (std::uint32_t drop = 0; weights > 0 && drop < (*container)->NumberOfWeightedDrops; ++drop) {
    // Weights of 5, 3 and 2 give a roll from 0 to 9. A roll of 6 passes the first slot, becomes 1
    // and falls in the second. Slots aren't used up, so one can win several drops.
    auto roll = std::uniform_int_distribution<std::uint64_t>(0, weights - 1)(random);
    for (const auto& slot : (*container)->Slots) {
      if (!slot || slot->Weight == 0) continue;
      if (roll < slot->Weight) {
        add(*slot);
        break;
      }
      roll -= slot->Weight;
    }
  }
  return bag;
}

// Pays the slots of the container in full, without the chances and weights that DrawLoot applies;
// a drawn bag is paid with PayBag.
void PayLoot(Player& player, const GDBundle& data, std::string_view lootId, DateTime now, Outbox& pushes) {
  InventoryItems changed;
  for (const auto& loot : data.LootContainers) {
    if (!loot || loot->Id.Value() != lootId) continue;
    for (const auto& slot : loot->Slots)
      if (slot)
        PayItem(player, data, std::string(slot->InventoryItemId.Value()), std::llround(slot->Count), now, changed,
                pushes);
    break;
  }
  if (!changed.Items.empty()) pushes.Push<push::InventoryChanged>(changed);
}

}  // namespace orbisk::sandbox
