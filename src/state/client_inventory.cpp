/*
 * Holds the player's items as the server last sent them and projects the counts that grow or
 * shrink with time. The stored record stays the base: Project computes the present count from
 * Count, Delta and LastUpdate, and the pass scheduled by Init sends such projections to the
 * listeners. ApplyChange stamps pushed records with the game clock and stores them, which starts
 * their projection anew. _items finds a record by id and _order keeps the ids in order of arrival;
 * both hold the same ids.
 */
#include "state/client_inventory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/enum_names.h"
#include "core/monotonic_clock.h"
#include "core/numeric.h"
#include "core/time_between.h"
#include "gamedata/item_kind.h"

namespace orbisk {
namespace {

constexpr std::string_view ResourceIds[] = {"Food", "Stone", "Iron", "Wood", "Silver"};

bool IsResourceOrGold(std::string_view itemId) {
  // Stops entries without an id before ItemKindOf is asked about them.
  if (itemId.empty()) return false;
  return std::ranges::find(ResourceIds, itemId) != std::end(ResourceIds) || ItemKindOf(itemId) == ItemKind::Gold;
}

}  // namespace

ClientInventory::ClientInventory(const Lifetime& lifetime, Clock now)
    : _lifetime(lifetime),
      _now(std::move(now)),
      _inventoryChanged(lifetime, "Exception while firing event in ClientInventory->FireInventoryChanged: {0}"),
      _resourcesChanged(lifetime, "Exception while firing event in ClientInventory->FireResourcesChanged: {0}") {}

void ClientInventory::Store(const Ref<InventoryItem>& item) {
  auto [it, added] = _items.insert_or_assign(item->Itemid.Value(), item);
  // Only a new id is appended, so each id stands in _order once, and the lookups by
  // `_items.at(id)` elsewhere rely on that.
  if (added) _order.push_back(it->first);
}

// Unlike ApplyChange this fires nothing and leaves each record's LastUpdate as it came.
void ClientInventory::SetState(const std::vector<Ref<InventoryItem>>& items) {
  _items.clear();
  _order.clear();
  for (const auto& item : items) {
    if (item && !item->Itemid.Value().empty()) Store(item);
  }
}

namespace {

// A record as the next whole count depends on it.
struct RecordState {
  // Compared as an address and not read through, since the record may be gone by then. It reveals
  // a replaced record, and the copied fields reveal one edited in place.
  const InventoryItem* item = nullptr;
  std::uint64_t count = 0, capacity = 0, maxValue = 0;
  double delta = 0;
  std::int64_t lastUpdate = 0;
  bool operator==(const RecordState&) const = default;
};

// The next whole count as last found: the moment asked at, the seconds from it (none: no count turns) and the
// records it was found over; and when the pass last ran, whose counts are those that show.
struct KeptNextWhole {
  bool known = false;
  std::int64_t at = 0;
  std::int64_t shownAt = 0, foundShownAt = 0;
  std::optional<double> seconds;
  std::vector<RecordState> records;
};

}  // namespace

void ClientInventory::Init(ActionTimeline& timeline) {
  // The pass keeps its schedule, but wakes a sleeping loop only for the run that shows another count than the last
  // run showed (before the first, than the records' own). The loop asks every frame; until the moment found, every
  // count shows what it showed when it was found, so the moment stays the next one while the records stand as they
  // were, no run has come between and the clock has not gone back. A count that turned since the last run, though
  // before the asking, makes the next run the one.
  auto kept = std::make_shared<KeptNextWhole>();
  // Both callbacks share `kept`: the first notes when the pass ran, the second answers how many
  // seconds remain until a run is worth waking for.
  timeline.AddAction(
      _lifetime, ActionTimeline::MakeAction([this, kept] {
        kept->shownAt = _now().Ticks();
        ProjectionPass();
      }),
      1.0f, 1.0f, [this, kept]() -> std::optional<double> {
        const std::int64_t now = _now().Ticks();
        // The size comparison also keeps the index in the loop below within `records`.
        bool same = kept->known && now >= kept->at && kept->foundShownAt == kept->shownAt &&
                    kept->records.size() == _items.size();
        if (same) {
          size_t i = 0;
          for (const auto& [id, ref] : _items) {
            const InventoryItem& item = *ref;
            if (kept->records[i++] !=
                RecordState{&item, item.Count, item.Capacity, item.MaxValue, item.Delta, item.LastUpdate}) {
              same = false;
              break;
            }
          }
        }
        if (same) {
          if (!kept->seconds) return std::nullopt;
          // The kept answer is shortened by the time gone by: 7.5 s found 2 s ago gives 5.5 s.
          // Once it is used up, the search below runs again.
          const double since = static_cast<double>(now - kept->at) / TicksPerSecond;
          if (since < *kept->seconds) return *kept->seconds - since;
        }
        kept->records.clear();
        for (const auto& [id, ref] : _items) {
          const InventoryItem& item = *ref;
          kept->records.push_back({&item, item.Count, item.Capacity, item.MaxValue, item.Delta, item.LastUpdate});
        }
        kept->known = true;
        kept->at = now;
        kept->foundShownAt = kept->shownAt;
        const auto turned = [&](const InventoryItem& item) {
          // What the last run showed of the record: its count then, or its own count if it came after the run.
          const double then = TimeSince(item.LastUpdate, kept->shownAt).TotalSeconds();
          const auto shown = ProjectedCount(item, SaturatingCast<std::int64_t>(RoundHalfEven(then)));
          const auto current = ProjectedCount(item, std::max<std::int64_t>(0, ElapsedSeconds(item)));
          return shown.value_or(item.Count) != current.value_or(item.Count);
        };
        const bool any = std::ranges::any_of(_order, [&](const std::string& id) {
          const InventoryItem& item = *_items.at(id);
          return item.Delta != 0 && turned(item);
        });
        // A count that has turned since the last run asks for a run at once; otherwise the search
        // gives the next moment.
        kept->seconds = any ? std::optional<double>(0.0) : SecondsToNextWholeCount();
        return kept->seconds;
      });
}

ClientInventory::Projection ClientInventory::Project(const Ref<InventoryItem>& item) const {
  const auto count = ProjectedCount(*item, ElapsedSeconds(*item));
  if (!count) return {item};
  // The projection is written to a copy. Writing it to the stored record would add the same
  // elapsed time again at the next call, as LastUpdate stays where it is.
  auto projected = MakeRef<InventoryItem>(*item);
  projected->Count = *count;
  return {projected, true};
}

double ClientInventory::SecondsSinceUpdate(const InventoryItem& item) const {
  return TimeBetween(item.LastUpdate, _now().Ticks()).TotalSeconds();
}

std::int64_t ClientInventory::ElapsedSeconds(const InventoryItem& item) const {
  return SaturatingCast<std::int64_t>(RoundHalfEven(SecondsSinceUpdate(item)));
}

// The whole count after `elapsed` seconds, or none where the record's own count stands. With Count
// 100, Delta 0.5 and Capacity 103, 5 seconds give 102.5, rounded to the even 102, and 10 seconds
// give 105, held to 103.
std::optional<std::uint64_t> ClientInventory::ProjectedCount(const InventoryItem& item, std::int64_t elapsed) {
  const double delta = item.Delta;
  if (std::abs(delta) <= std::numeric_limits<double>::denorm_min()) return std::nullopt;
  if (delta < 0 && item.Count == 0) return std::nullopt;
  // A count already at or over its capacity does not grow. With MaxValue 0 the code goes on, and
  // the capacity step below gives the same count: 150 of 100 stays 150.
  if (delta > 0 && item.Count >= item.Capacity && item.MaxValue != 0) return std::nullopt;
  if (elapsed < 1 || static_cast<double>(elapsed) * delta == 0) return std::nullopt;
  const double raw = static_cast<double>(item.Count) + static_cast<double>(elapsed) * delta;
  double value =
      raw > static_cast<double>(item.Capacity) ? static_cast<double>(std::max(item.Count, item.Capacity)) : raw;
  value = std::max(value, 0.0);
  // A MaxValue of 0 means no upper bound here.
  if (item.MaxValue != 0 && value > static_cast<double>(item.MaxValue)) value = static_cast<double>(item.MaxValue);
  return SaturatingCast<std::uint64_t>(RoundHalfEven(value));
}

std::optional<double> ClientInventory::SecondsToNextWholeCount() const {
  // The projection moves one way with time (bounds only hold it), so the first second that shows another count is
  // found by halving; far enough on, a count that still shows the same never changes.
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  std::optional<double> soonest;
  for (const auto& id : _order) {
    const InventoryItem& item = *_items.at(id);
    if (item.Delta == 0) continue;
    const std::int64_t elapsed = std::max<std::int64_t>(0, ElapsedSeconds(item));
    const std::uint64_t shown = ProjectedCount(item, elapsed).value_or(item.Count);
    // Besides skipping counts that have settled, this gives the halving its starting rule: `same`
    // shows the present count and `other` a different one. Each step keeps that true, so the loop
    // ends on the first second that differs, after about 40 steps.
    if (ProjectedCount(item, kFar).value_or(item.Count) == shown) continue;
    std::int64_t same = elapsed, other = kFar;
    while (other - same > 1) {
      const std::int64_t middle = same + (other - same) / 2;
      (ProjectedCount(item, middle).value_or(item.Count) == shown ? same : other) = middle;
    }
    // Whole seconds are rounded: the count turns half a second before `other`.
    const double seconds = std::max(0.0, static_cast<double>(other) - 0.5 - SecondsSinceUpdate(item));
    if (!soonest || seconds < *soonest) soonest = seconds;
  }
  return soonest;
}

std::uint64_t ClientInventory::Get(std::string_view itemId) const {
  auto it = _items.find(std::string(itemId));
  return it == _items.end() ? 0 : Project(it->second).Item->Count;
}

// The given moment is not read; the count is projected to the inventory's own clock.
std::uint64_t ClientInventory::Get(std::string_view itemId, LocalTicks) const { return Get(itemId); }

// Applies the bounds of ProjectedCount but rounds neither the time nor the result. With Count 10
// and Delta 0.1, 5.5 seconds give 10.55 where Get answers 11.
double ClientInventory::ExactCount(std::string_view itemId) const {
  auto it = _items.find(std::string(itemId));
  if (it == _items.end()) return 0;
  const InventoryItem& item = *it->second;
  const double count = static_cast<double>(item.Count);
  const double delta = item.Delta;
  if (std::abs(delta) <= std::numeric_limits<double>::denorm_min()) return count;
  if (delta < 0 && item.Count == 0) return count;
  if (delta > 0 && item.Count >= item.Capacity && item.MaxValue != 0) return count;
  const double seconds = TimeSince(item.LastUpdate, _now().Ticks()).TotalSeconds();
  double value = count + seconds * delta;
  if (value > static_cast<double>(item.Capacity)) value = std::max(count, static_cast<double>(item.Capacity));
  value = std::max(value, 0.0);
  if (item.MaxValue != 0) value = std::min(value, static_cast<double>(item.MaxValue));
  return value;
}

Ref<InventoryItem> ClientInventory::GetEx(std::string_view itemId) const {
  auto it = _items.find(std::string(itemId));
  // Without a projection this is the stored record itself and not a copy, so changing it changes
  // the inventory. An id that is not held gets a fresh record that is not stored.
  if (it != _items.end()) return Project(it->second).Item;
  auto empty = MakeRef<InventoryItem>();
  empty->Itemid = std::string(itemId);
  return empty;
}

// Works only while the enum's names are spelled like the item ids.
std::uint64_t ClientInventory::GetResource(ResourceType resource) const { return Get(EnumName(resource)); }

std::vector<Ref<InventoryItem>> ClientInventory::GetSnapshot() const {
  std::vector<Ref<InventoryItem>> items;
  items.reserve(_order.size());
  // These are the stored records with the counts last received, not projected ones; HeldOfKind
  // filters the same list.
  for (const auto& id : _order) items.push_back(_items.at(id));
  return items;
}

std::vector<Ref<InventoryItem>> ClientInventory::HeldOfKind(ItemKind kind) const {
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : GetSnapshot()) {
    if (item->Count != 0 && !item->Itemid.Value().empty() && ItemKindOf(item->Itemid.Value()) == kind)
      items.push_back(item);
  }
  return items;
}

std::vector<Ref<InventoryItem>> ClientInventory::GetGemFragment() const { return HeldOfKind(ItemKind::FragmentGem); }
std::vector<Ref<InventoryItem>> ClientInventory::GetMaterials() const { return HeldOfKind(ItemKind::Material); }
std::vector<Ref<InventoryItem>> ClientInventory::GetGems() const { return HeldOfKind(ItemKind::Gem); }

std::uint64_t ClientInventory::GetTotalBoostsCount() const {
  std::uint64_t total = 0;
  for (const auto& [id, item] : _items) {
    // Boosters are recognised by the start of their id, and their stored counts are added up.
    if (id.starts_with("Booster")) total += item->Count;
  }
  return total;
}

void ClientInventory::ProjectionPass() {
  auto moved = MakeRef<InventoryItems>();
  for (const auto& id : _order) {
    const auto& item = _items.at(id);
    if (item->Delta == 0) continue;
    // `Updated` says that a projection was made, not that the count differs from the one sent
    // before.
    if (auto projection = Project(item); projection.Updated) moved->Items.push_back(projection.Item);
  }
  if (!moved->Items.empty()) _inventoryChanged.Fire(moved);
}

void ClientInventory::FireResourcesChanged(const Ref<InventoryItems>& delta) {
  std::vector<Ref<InventoryItem>> changes;
  const auto items = delta->Items;
  for (const auto& item : items) {
    if (!item || !IsResourceOrGold(item->Itemid.Value())) continue;
    // Only the low 32 bits of both counts are compared and the subtraction wraps, so a difference
    // that fits a signed 32-bit number comes out right even for larger counts.
    const auto pushed = static_cast<std::int32_t>(static_cast<std::uint32_t>(item->Count));
    const auto held = static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(item->Itemid.Value())));
    const std::int32_t change = WrappingSub(pushed, held);
    if (change == 0) continue;
    auto record = MakeRef<InventoryItem>();
    record->Itemid = item->Itemid;
    // Delta carries the signed change here, not a growth rate: 500 pushed while 480 shows gives
    // 20.
    record->Delta = change;
    changes.push_back(record);
  }
  if (!changes.empty()) _resourcesChanged.Fire(changes);
}

void ClientInventory::ApplyChange(const Ref<InventoryItems>& delta) {
  if (delta->Items.empty()) return;
  // Must come before the loop stores the new records, since it compares the push with the counts
  // still held; afterwards each change would come out as 0.
  FireResourcesChanged(delta);
  for (const auto& item : delta->Items) {
    if (!item || item->Itemid.Value().empty()) continue;
    // Projection counts from this stamp, so the pushed count is taken as the count at this moment.
    // The stamp is written to the push's own records, which are then both stored and handed to the
    // listeners.
    item->LastUpdate = _now().Ticks();
    Store(item);
  }
  _inventoryChanged.Fire(delta);
}

void ClientInventory::OnListenInventoryChanged(const Lifetime& lifetime,
                                               std::function<void(const Ref<InventoryItems>&)> handler) {
  _inventoryChanged.Subscribe(lifetime, std::move(handler));
}

void ClientInventory::SubsribeResourcesDeltaChanged(
    const Lifetime& lifetime, std::function<void(const std::vector<Ref<InventoryItem>>&)> handler) {
  _resourcesChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
