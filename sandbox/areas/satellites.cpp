// The satellites: on a player's first fetch the sandbox hands over four of the citadel's satellites (three with an
// event waiting: a tribute, a trade and an uprising; one whose next event comes in two hours) and a log of two lost
// ones. Answering an event charges its price and pays its loot; claiming pays the gold gathered since the last
// claim; giving a satellite up logs it as abandoned. Every change of a satellite is pushed.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// The events handed out with the satellites, by the game data's event ids: a tribute, a trade and an uprising.
constexpr std::int32_t kTributeEvent = 1, kTradeEvent = 4, kUprisingEvent = 10;

const GDBundle& Data(CallContext& call) { return call.World().GameData().Bundle(); }

// The fallback serves only when the key is absent. A value that is present is read as whole hours
// and must begin with a number, as std::stoll throws otherwise.
TimeSpan ConstHours(CallContext& call, std::string_view key, std::int64_t fallback) {
  for (const auto& entry : Data(call).Consts) {
    if (entry && entry->Key.Value() == key) return TimeSpan::FromHours(std::stoll(entry->Value.Value()));
  }
  return TimeSpan::FromHours(fallback);
}

// Both the first handing out and the answer to an event take their waiting time from here, four
// hours unless the game data says otherwise.
TimeSpan EventCooldown(CallContext& call) { return ConstHours(call, "SatelliteEventCooldownInHours", 4); }

// Null for an unknown id; ResolveSatelliteCheck then clears the event without price or loot.
Ref<SatelliteEventDescriptor> EventOf(CallContext& call, std::int32_t id) {
  for (const auto& event : Data(call).SatelliteEventDescriptors) {
    if (event && event->EventId == id) return event;
  }
  return {};
}

// Null when the game data has no such level, in which case CollectedGold finds nothing gathered.
Ref<SatelliteDescriptor> LevelOf(CallContext& call, std::int32_t level) {
  for (const auto& descriptor : Data(call).SatelliteDescriptors) {
    if (descriptor && descriptor->Level == level) return descriptor;
  }
  return {};
}

// Callers use the entry without a null test and write the new count straight through it.
Ref<InventoryItem> ItemOf(UserFullState& state, std::string_view id) { return InventoryEntry(state, id, true); }

// Null when the player has no state or user info.
Ref<UserId> IdOf(const Player& player) {
  return player.State && player.State->UserInfo ? player.State->UserInfo->UserId : nullptr;
}

// The satellites that the kingdom's fill puts around the citadel, by id.
std::vector<std::pair<std::int32_t, KingdomLocation>> CitadelSatellites(KingdomMap& kingdom) {
  std::vector<std::pair<std::int32_t, KingdomLocation>> found;
  // The search covers a square of 21 by 21 cells with the citadel in the middle, and each call
  // walks all 441 of them.
  constexpr std::int32_t reach = 10;
  for (std::int32_t y = KingdomFill::CitadelY - reach; y <= KingdomFill::CitadelY + reach; ++y) {
    for (std::int32_t x = KingdomFill::CitadelX - reach; x <= KingdomFill::CitadelX + reach; ++x) {
      const auto object = kingdom.ObjectAt(x, y);
      if (!object || !object->SatelliteData) continue;
      KingdomLocation at;
      at.X = x;
      at.Y = y;
      found.emplace_back(object->SatelliteData->SatelliteId, at);
    }
  }
  // GiveSatellites deals by position: the first four are handed out and the next two become the
  // lost ones. Sorting by id keeps that independent of where the satellites lie on the map.
  std::ranges::sort(found, {}, &std::pair<std::int32_t, KingdomLocation>::first);
  return found;
}

// Writes the holder into the satellite's cell, so that the map tells the same story as the satellites window.
void MarkCell(KingdomMap& kingdom, const KingdomLocation& at, const Ref<UserId>& owner) {
  auto object = kingdom.ObjectAt(at.X, at.Y);
  if (!object || !object->SatelliteData) return;
  // Both the cell's object and its satellite data are copied before the owner is written, so that
  // whoever else holds a reference to the old ones doesn't see them change.
  object = MakeRef<KingdomCellObjectRpc>(*object);
  object->SatelliteData = MakeRef<CompressedSatelliteData>(*object->SatelliteData);
  // A null owner marks the satellite as free again.
  object->SatelliteData->Owner = owner;
  kingdom.SetObject(at.X, at.Y, object);
}

void GiveSatellites(CallContext& call, Player& player) {
  // Both the satellite list and the log of lost ones call this, so whichever is asked for first
  // fills both. The flag makes every later call do nothing, even when the first found no
  // satellites.
  if (player.SatellitesGiven) return;
  player.SatellitesGiven = true;
  const auto owner = IdOf(player);
  const auto now = call.Now();
  const auto cooldown = EventCooldown(call);
  const auto ring = CitadelSatellites(call.World().Kingdom());
  // Each entry belongs to the satellite at the same position in the ring, and the empty one is the
  // satellite without an event. The array's size also sets how many are handed out.
  const std::optional<std::int32_t> events[] = {kTributeEvent, kTradeEvent, kUprisingEvent, std::nullopt};
  for (std::size_t i = 0; i < ring.size() && i < std::size(events); ++i) {
    const std::int32_t id = ring[i].first;
    const auto& at = ring[i].second;
    const auto cell = call.World().Kingdom().ObjectAt(at.X, at.Y);
    // A position already owned is skipped along with its event, and no other satellite takes its
    // place.
    if (cell && cell->SatelliteData && cell->SatelliteData->Owner) continue;  // another player took it first
    auto satellite = MakeRef<RpcSatelliteData>();
    satellite->SatelliteId = id;
    satellite->Owner = owner;
    satellite->Level = cell ? cell->ObjectLevel : 1;
    satellite->SatelliteLocation = MakeRef<KingdomLocation>(at);
    // Setting the last claim 90 minutes back leaves gold to collect at once: at 100 an hour that
    // is 150, unless the deposit limit is lower.
    satellite->GoldLastClaimedAt = (now - TimeSpan::FromMinutes(90)).Ticks();
    if (const auto event = events[i]) {
      satellite->CurrentEvent = MakeRef<CurrentSatelliteEventData>();
      satellite->CurrentEvent->SatelliteActionId = *event;
      satellite->CurrentEvent->ActionStartedAt = (now - TimeSpan::FromMinutes(30)).Ticks();
      // The next event is counted from the start of the present one, so with a cooldown of four
      // hours it comes three and a half hours from now.
      satellite->NextSatelliteEvent = (now - TimeSpan::FromMinutes(30) + cooldown).Ticks();
    } else {
      satellite->NextSatelliteEvent = (now + TimeSpan::FromHours(2)).Ticks();
    }
    player.Satellites.push_back(satellite);
    // The owner written to the map is what makes the check above skip this satellite for the next
    // player.
    MarkCell(call.World().Kingdom(), at, owner);
  }
  // Two lost ones: one taken by a lord of another alliance, one that rose up.
  for (std::size_t i = std::size(events); i < ring.size() && i < std::size(events) + 2; ++i) {
    // These are positions 4 and 5 of the ring. A smaller ring gives fewer entries or none, and
    // their cells on the map are not touched.
    auto lost = MakeRef<LostSatelliteLogData>();
    lost->SatelliteId = ring[i].first;
    lost->Location = MakeRef<KingdomLocation>(ring[i].second);
    const auto cell = call.World().Kingdom().ObjectAt(ring[i].second.X, ring[i].second.Y);
    lost->Level = cell ? cell->ObjectLevel : 1;
    // Position 4 was lost four hours ago and position 5 five hours ago, so the log runs from
    // newest to oldest.
    lost->LostAtUTC = (now - TimeSpan::FromHours(static_cast<std::int64_t>(i))).Ticks();
    lost->LostCause = MakeRef<SatelliteLostData>();
    if (i == std::size(events)) {
      lost->LostCause->Cause = SatelliteLostCause::CapturedCause;
      // The captor is filled in from fixed values; no player of the world is looked up.
      auto captor = MakeRef<UserInfoCropped>();
      captor->UserId = MakeRef<UserId>();
      captor->UserId->Id = 9'100'001;
      captor->UserName = "Morwen";
      captor->KingdomId = StarterCity::Kingdom;
      captor->CitadelLevel = 9;
      captor->AllianceInfo = MakeRef<AllianceInfoCropped>();
      captor->AllianceInfo->AllianceName = "Iron Wolves";
      captor->AllianceInfo->AllianceTag = "IWF";
      captor->AllianceInfo->ActualKingdom = StarterCity::Kingdom;
      lost->LostCause->CapturedBy = captor;
    } else {
      lost->LostCause->Cause = SatelliteLostCause::UprisedCause;
    }
    player.LostSatellites.push_back(lost);
  }
}

// The result refers to the player's own record, so what a handler writes to it stays. Null when
// the player does not hold that satellite.
Ref<RpcSatelliteData> HeldBy(Player& player, std::int32_t id) {
  for (const auto& satellite : player.Satellites) {
    if (satellite && satellite->SatelliteId == id) return satellite;
  }
  return {};
}

std::uint64_t CollectedGold(CallContext& call, const RpcSatelliteData& satellite) {
  const auto level = LevelOf(call, satellite.Level);
  // An unknown level or a claim time of zero counts as nothing gathered.
  if (!level || satellite.GoldLastClaimedAt == 0) return 0;
  const double hours =
      static_cast<double>(call.Now().Ticks() - satellite.GoldLastClaimedAt) / static_cast<double>(kTicksPerHour);
  // The lower bound covers a claim time ahead of the clock, the upper one a full deposit. With 100
  // an hour and a limit of 500, 90 minutes give 150 and eight hours give 500.
  const double gold =
      std::clamp(static_cast<double>(level->GoldPerHour) * hours, 0.0, static_cast<double>(level->SatelliteMaxDeposit));
  // The fraction is cut off, so 0.9 gold reads as 0.
  return static_cast<std::uint64_t>(gold);
}

// Takes what the event asks for, or nothing when the player lacks any of it.
bool Charge(CallContext& call, Player& player, const SatelliteEventDescriptor& event) {
  auto& state = *player.State;
  // A price in resources is settled entirely in this branch; the army price is read only when
  // there is none.
  if (event.EventPriceResources && !event.EventPriceResources->Items.empty()) {
    for (const auto& price : event.EventPriceResources->Items) {
      // The first pass only compares and the second one takes, so that a refusal for one item
      // doesn't leave others already spent.
      if (price && ItemOf(state, price->Itemid.Value())->Count < price->Count) return false;
    }
    InventoryItems taken;
    for (const auto& price : event.EventPriceResources->Items) {
      if (!price) continue;
      auto item = ItemOf(state, price->Itemid.Value());
      item->Count -= price->Count;
      item->LastUpdate = call.Now().Ticks();
      taken.Items.push_back(item);
    }
    call.Push<push::InventoryChanged>(taken);
    return true;
  }
  // An event with neither kind of price is free.
  if (!event.EventPriceArmy || event.EventPriceArmy->Troops.empty()) return true;
  if (!state.UserArmy) return false;
  auto& troops = state.UserArmy->CityTroops;
  // The search is run anew for each price, because erasing a spent troop below makes earlier
  // iterators into the list invalid.
  const auto held = [&](const CombatUnitType& type) {
    return std::ranges::find_if(troops, [&](const Ref<Troop>& troop) {
      return troop && troop->CombatUnitType && *troop->CombatUnitType == type;
    });
  };
  for (const auto& price : event.EventPriceArmy->Troops) {
    if (!price || !price->CombatUnitType) continue;
    const auto found = held(*price->CombatUnitType);
    // As with resources, the troops are all checked before the first is taken.
    if (found == troops.end() || (*found)->Amount < price->Amount) return false;
  }
  CityArmyChangedNotification change;
  change.Action = UserArmyStateChangeType::Dismissed;
  change.Delta = MakeRef<UserArmyDelta>();
  for (const auto& price : event.EventPriceArmy->Troops) {
    if (!price || !price->CombatUnitType) continue;
    const auto found = held(*price->CombatUnitType);
    (*found)->Amount -= price->Amount;
    // A troop brought down to zero is removed from the city. After that the iterator must not be
    // used, which is why the delta is built from the price.
    if ((*found)->Amount == 0) troops.erase(found);
    auto delta = MakeRef<TroopDelta>();
    delta->CombatUnitType = MakeRef<CombatUnitType>(*price->CombatUnitType);
    // The amount is made signed before it is negated: a price of 50 is sent as -50.
    delta->Delta = -static_cast<std::int64_t>(price->Amount);
    change.Delta->CityDelta.push_back(delta);
  }
  call.Push<push::CityArmyChanged>(change);
  return true;
}

// An id that matches no loot container pays nothing and sends no push. The search doesn't stop at
// a match, so containers with the same id would all pay.
void Pay(CallContext& call, Player& player, const std::string& lootId) {
  InventoryItems given;
  for (const auto& loot : Data(call).LootContainers) {
    if (!loot || loot->Id.Value() != lootId) continue;
    for (const auto& slot : loot->Slots) {
      if (!slot) continue;
      auto item = ItemOf(*player.State, slot->InventoryItemId.Value());
      // Counts in the loot are rounded to the nearest whole number, halves upwards: 2.5 pays 3.
      item->Count += static_cast<std::uint64_t>(std::llround(slot->Count));
      item->LastUpdate = call.Now().Ticks();
      given.Items.push_back(item);
    }
  }
  if (!given.Items.empty()) call.Push<push::InventoryChanged>(given);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Satellites) {
  table.On<rpc::GetAllSatellites>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    // The list is filled on the first fetch, so this has to come before it is read.
    GiveSatellites(call, player);
    RpcSatelliteList list;
    list.List = player.Satellites;
    return list;
  });

  table.On<rpc::ResolveSatelliteCheck>([](CallContext& call, const SatelliteCheckResponse& answer) {
    auto& player = call.CurrentPlayer();
    const auto satellite = HeldBy(player, answer.SatelliteId);
    if (!satellite || !satellite->CurrentEvent) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto event = EventOf(call, satellite->CurrentEvent->SatelliteActionId);
    // Any other answer, or an event the game data doesn't know, skips price and loot but still
    // ends the event.
    if (answer.Code == SatelliteCheckResponseCode::PositiveResponse && event) {
      // When the player can't pay, the event stays in place and can be answered again.
      if (!Charge(call, player, *event)) return BoolAcks::Of(false, ErrorMessageId::NotEnoughMaterials);
      Pay(call, player, event->EventLootId.Value());
    }
    satellite->CurrentEvent = nullptr;
    // Here the wait runs from the answer, not from the start of the event.
    satellite->NextSatelliteEvent = (call.Now() + EventCooldown(call)).Ticks();
    call.Push<push::SatelliteUpdated>(*satellite);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ClaimSatelliteGold>([](CallContext& call, const SatelliteId& id) {
    auto& player = call.CurrentPlayer();
    const auto satellite = HeldBy(player, id.Id);
    if (!satellite) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const auto gold = CollectedGold(call, *satellite);
    // A claim of less than one whole gold is refused without moving the claim time, so the time
    // already passed still counts towards the next try.
    if (gold == 0) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    auto item = ItemOf(*player.State, "Gold");
    item->Count += gold;
    item->LastUpdate = call.Now().Ticks();
    InventoryItems given;
    given.Items.push_back(item);
    call.Push<push::InventoryChanged>(given);
    // The claim time moves only after the gold has been worked out from the old one. A remainder
    // below one gold, or above the deposit limit, is not carried over.
    satellite->GoldLastClaimedAt = call.Now().Ticks();
    call.Push<push::SatelliteUpdated>(*satellite);
    return BoolAcks::Of(true);
  });

  table.On<rpc::RemoveSatellite>([](CallContext& call, const SatelliteId& id) {
    auto& player = call.CurrentPlayer();
    const auto satellite = HeldBy(player, id.Id);
    if (!satellite) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // The reference taken above keeps the record alive after it leaves the player's list, and the
    // steps below still read it.
    std::erase_if(player.Satellites,
                  [&](const Ref<RpcSatelliteData>& held) { return held && held->SatelliteId == id.Id; });
    auto lost = MakeRef<LostSatelliteLogData>();
    lost->SatelliteId = satellite->SatelliteId;
    lost->Location = satellite->SatelliteLocation;
    lost->Level = satellite->Level;
    lost->LostAtUTC = call.Now().Ticks();
    lost->LostCause = MakeRef<SatelliteLostData>();
    lost->LostCause->Cause = SatelliteLostCause::AbandonedCause;
    // The newest loss goes to the front, in keeping with the order of the first two entries.
    player.LostSatellites.insert(player.LostSatellites.begin(), lost);
    // Once the cell has no owner, another player's first fetch can hand this satellite out.
    if (satellite->SatelliteLocation) MarkCell(call.World().Kingdom(), *satellite->SatelliteLocation, nullptr);
    // The satellite without its holder: the client takes it as lost.
    auto freed = MakeRef<RpcSatelliteData>(*satellite);
    // Only the copy for the push is stripped of its owner and event.
    freed->Owner = nullptr;
    freed->CurrentEvent = nullptr;
    call.Push<push::SatelliteUpdated>(*freed);
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetLostSatellites>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    // A player may open the log before the satellites window, so the first handing out can happen
    // here as well.
    GiveSatellites(call, player);
    LostSatellitesList list;
    list.Data = player.LostSatellites;
    return list;
  });

  table.On<rpc::GetSatelliteById>([](CallContext& call, const SatelliteId& id) {
    auto& player = call.CurrentPlayer();
    // The player's own record comes first, as it holds the event and claim times that the map cell
    // does not supply below.
    if (const auto held = HeldBy(player, id.Id)) return *held;
    RpcSatelliteData satellite;
    // An id that is not around the citadel is answered with a record in which only the id is
    // filled in.
    satellite.SatelliteId = id.Id;
    for (const auto& [ringId, at] : CitadelSatellites(call.World().Kingdom())) {
      if (ringId != id.Id) continue;
      const auto cell = call.World().Kingdom().ObjectAt(at.X, at.Y);
      satellite.SatelliteLocation = MakeRef<KingdomLocation>(at);
      if (cell) satellite.Level = cell->ObjectLevel;
      // For a satellite the player does not hold, owner, siege and alliance come from the map
      // cell.
      if (cell && cell->SatelliteData) {
        satellite.Owner = cell->SatelliteData->Owner;
        satellite.SiegeData = cell->SatelliteData->SiegeData;
        satellite.OwnerAllianceId = cell->SatelliteData->OwnerAllianceId;
      }
    }
    return satellite;
  });
}

}  // namespace orbisk::sandbox
