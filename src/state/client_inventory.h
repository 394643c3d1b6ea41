// ClientInventory: the player's items by id, as the server last sent them, projected to now on every read.
//
// Records with a production rate (Delta per second) grow or shrink between pushes: a read computes the amount from
// the stored count and the whole seconds since its LastUpdate, bounded by Capacity (production never fills past it,
// an amount already above it is not cut), by 0 and by MaxValue. Reads never write the map, so projections never
// accumulate. A push fires resources changed (the signed change of each resource and gold against its projection),
// then stores the records with LastUpdate set to the moment of receipt, then fires inventory changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "gamedata/local_ticks.h"
#include "gamedata/player_rule_views.h"
#include "model/icons/icon_kinds.h"
#include "protocol/city/item_kind.h"
#include "protocol/messages.h"
#include "state/action_timeline.h"
#include "state/manager_event.h"

namespace orbisk {

class ClientBoostsBag;
class ClientEquipment;
class ClientHeroManager;
class GameDataStorage;

class ClientInventory final : public IInventory {
 public:
  using Clock = std::function<LocalTicks()>;

  // `now` is the server-aligned clock of the game.
  ClientInventory(const Lifetime& lifetime, Clock now);

  // Replaces everything; a record without an id is skipped. Fires nothing.
  void SetState(const std::vector<Ref<InventoryItem>>& items);
  // Starts the projection pass once a second on the game's timeline, until the game ends or the timeline is cleared.
  void Init(ActionTimeline& timeline);
  // Seconds until the first producing record shows another count; none while none will (nothing produces, or every
  // producing amount stands at its bound).
  std::optional<double> SecondsToNextWholeCount() const;
  // The push InventoryChanged.
  void ApplyChange(const Ref<InventoryItems>& delta);

  // The projected count; 0 for an id not held.
  std::uint64_t Get(std::string_view itemId) const;
  // The count with what has grown (or shrunk) since the entry's last update, not rounded to whole units: the time
  // until the next whole unit runs down by the second.
  double ExactCount(std::string_view itemId) const;
  std::uint64_t Get(std::string_view itemId, LocalTicks currentTicks) const override;
  // The projected record; for an id not held, a new record with only that id.
  Ref<InventoryItem> GetEx(std::string_view itemId) const;
  std::uint64_t GetResource(ResourceType resource) const;

  Ref<InventoryItem> Food() const { return GetEx("Food"); }
  Ref<InventoryItem> Stone() const { return GetEx("Stone"); }
  Ref<InventoryItem> Iron() const { return GetEx("Iron"); }
  Ref<InventoryItem> Wood() const { return GetEx("Wood"); }
  Ref<InventoryItem> Silver() const { return GetEx("Silver"); }
  Ref<InventoryItem> Gold() const { return GetEx("Gold"); }
  Ref<InventoryItem> XP() const { return GetEx("XP"); }
  Ref<InventoryItem> Energy() const { return GetEx("Energy"); }
  Ref<InventoryItem> Influence() const { return GetEx("Influence"); }
  Ref<InventoryItem> PVPRanking() const { return GetEx("PVPRanking"); }
  Ref<InventoryItem> VipPoints() const { return GetEx("VipPoints"); }
  Ref<InventoryItem> HeroSkillPoints() const { return GetEx("HeroSkillPoints"); }
  Ref<InventoryItem> HeroSkillPointsInvaders() const { return GetEx("HeroSkillPointsInvaders"); }
  Ref<InventoryItem> LoyaltyPoints() const { return GetEx("LoyaltyPoints"); }

  // The stored records, not projected, in the order first received. AllItems fires nothing: a listener of
  // inventory changed may read it.
  std::vector<Ref<InventoryItem>> GetSnapshot() const;
  std::vector<Ref<InventoryItem>> AllItems() const { return GetSnapshot(); }
  std::vector<Ref<InventoryItem>> GetGemFragment() const;
  // The held materials and gems, count other than 0, in the stored order.
  std::vector<Ref<InventoryItem>> GetMaterials() const;
  std::vector<Ref<InventoryItem>> GetGems() const;
  // The held gems of that type; the game data says a gem's type (InvalidOperationError without them).
  std::vector<Ref<InventoryItem>> GetGems(GemType type) const;
  // The stored counts of every item whose id begins with "Booster".
  std::uint64_t GetTotalBoostsCount() const;
  // The same for the boosters that boost that kind; the game data say what a booster boosts.
  std::uint64_t GetBoostsCountByKind(BoostKind kind) const;
  // Holds every kind of item as fit for the inventory: nothing is refused or changed here.
  void CheckItemKind([[maybe_unused]] std::string_view itemId) const {}

  // What the hero and equipment queries read; the managers must live as long as the inventory. Before this, and
  // without game data where a query needs them, the queries throw InvalidOperationError.
  struct HeroLinks {
    const ClientHeroManager* Hero = nullptr;
    const ClientBoostsBag* Boosts = nullptr;
    const ClientEquipment* Equipment = nullptr;
    std::function<const GameDataStorage*()> Data;
  };
  void LinkHero(HeroLinks links) { _hero = std::move(links); }

  // The hero's experience within its level, the span of the level, and their ratio.
  std::uint64_t XpOnLevel() const;
  std::uint64_t XpToNextLevel() const;
  float XpProgress() const;
  // The energy against its current maximum; above 1 when the count exceeds it.
  float EnergyFillProgress() const;

  // The equipment, over the equipment manager's current items in their order; an item's descriptor is looked up by
  // its cropped id.
  std::vector<Ref<EquipmentItem>> GetEquipmentItems(EquipmentKind kind) const;
  std::vector<Ref<EquipmentItem>> GetEquipmentItems(EquipmentSlot slot) const;
  std::vector<Ref<EquipmentItem>> GetEquipmentItems(std::string_view equipmentCroppedId) const;
  Ref<EquipmentItem> GetEquipmentItem(const EquipmentDescriptor& descriptor) const;
  Ref<EquipmentItem> GetEquipmentItem(std::string_view equipmentDescriptorWithLevelCroppedId) const;
  std::vector<Ref<EquipmentItem>> GetEquipmentSetItems() const;
  std::vector<Ref<EquipmentItem>> GetEquippedItems() const;
  std::vector<Ref<EquipmentItem>> GetEquippedSetItems() const;
  // The sets whose every piece is equipped, each once, in the order of the first item that completes it.
  std::vector<Ref<SetDescriptor>> GetEquippedSets() const;
  bool IsItemPresentInInventory(std::string_view croppedId) const;
  bool IsItemInSet(std::string_view croppedId) const;

  // Projects every producing record and fires inventory changed with those that moved; the map is unchanged.
  void ProjectionPass();

  // Fired with a non-empty list only.
  void OnListenInventoryChanged(const Lifetime& lifetime, std::function<void(const Ref<InventoryItems>&)> handler);
  void SubsribeResourcesDeltaChanged(const Lifetime& lifetime,
                                     std::function<void(const std::vector<Ref<InventoryItem>>&)> handler);

 private:
  std::vector<Ref<InventoryItem>> HeldOfKind(ItemKind kind) const;
  struct Projection {
    Ref<InventoryItem> Item;
    bool Updated = false;
  };
  Projection Project(const Ref<InventoryItem>& item) const;
  double SecondsSinceUpdate(const InventoryItem& item) const;
  std::int64_t ElapsedSeconds(const InventoryItem& item) const;
  // The count after `elapsed` whole seconds since the record's update; none where it has not moved.
  static std::optional<std::uint64_t> ProjectedCount(const InventoryItem& item, std::int64_t elapsed);
  void FireResourcesChanged(const Ref<InventoryItems>& delta);
  void Store(const Ref<InventoryItem>& item);

  const GameDataStorage& Data() const;
  const ClientEquipment& Equipment() const;
  template <class Predicate>
  std::vector<Ref<EquipmentItem>> EquipmentWhere(Predicate predicate) const;

  Lifetime _lifetime;
  Clock _now;
  HeroLinks _hero;
  std::unordered_map<std::string, Ref<InventoryItem>> _items;
  std::vector<std::string> _order;
  ManagerEvent<Ref<InventoryItems>> _inventoryChanged;
  ManagerEvent<std::vector<Ref<InventoryItem>>> _resourcesChanged;
};

}  // namespace orbisk
