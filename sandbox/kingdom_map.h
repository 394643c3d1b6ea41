// KingdomMap: the sandbox's kingdom map: the players' cities, a small fixed set of objects laid around each city,
// the cells that requests have changed, the areas each player watches, the marches under way and the players'
// markers. Everything is made from the cities on demand, so the same world always gives the same map.
//
// The objects around a city come from one table of placements; filling the kingdom with more kinds of objects is a
// matter of more entries (or of another filler beside it), nothing else changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"
#include "sandbox/change_stamp.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/player.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {

class Outbox;
class SandboxWorld;

class KingdomMap {
 public:
  // One object placed beside every city, `Dx`, `Dy` cells away. The orc camp and the village among them are the
  // city's lord's own (the campaign's): the camp that lord may scout and attack, the village takes his troops.
  struct Placement {
    std::int32_t Dx;
    std::int32_t Dy;
    KingdomCellObjectType Type;
    KingdomCellGeneratorType Generator;
    std::int32_t Level;
    std::int32_t MonsterKindId;
  };
  static const std::vector<Placement>& AroundCity();
  // The kingdom's fill leaves this many rings free around each of them.
  static constexpr std::int32_t OwnObjectsApart = 2;

  // A march under way: who sent it, the city it is heading for (0 when none) and how it looks; the troops and
  // the hero it carries, and what it brings home.
  struct Flight {
    std::int64_t Owner = 0;
    std::int64_t Target = 0;
    Ref<MarchInfo> Info;
    Ref<MarchVisualData> Visual;
    Ref<ArmyState> Army;
    bool WithHero = false;
    Ref<LootBag> Loot;
    // The account a reinforcement stations with (0 for any other march).
    std::int64_t Receiver = 0;
    // The hits a hero's march deals the monster it hunts.
    std::int32_t HeroHits = 0;
    // The hero's energy as that march set off, before its hits were paid.
    std::int64_t HeroEnergy = 0;
    // What a gathering brings in over its whole time, its share of the field, set as it starts and again whenever
    // another march begins to gather there; and what it had brought in when it was last set, from which its timer's
    // start counts the rest.
    std::uint64_t Gathers = 0;
    std::uint64_t Brought = 0;

    template <class V>
    void Fields(V&& field) {
      field(1, Owner);
      field(2, Target);
      field(3, Info);
      field(4, Visual);
      field(5, Army);
      field(6, WithHero);
      field(7, Loot);
      field(8, Receiver);
      field(9, HeroHits);
      field(10, HeroEnergy);
      field(11, Gathers);
      field(12, Brought);
    }
  };

  // What marches do beyond travelling, as the marches' area lays down: `Depart` takes the troops out of the city as
  // a march sets off (an error refuses the march), and `Reached` runs when a march reaches its destination and
  // returns true when it has taken over the rest of the march's way. Without them a march only travels.
  struct MarchRules {
    std::function<std::optional<ErrorMessageId>(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight)>
        Depart;
    std::function<bool(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight)> Reached;
  };
  static MarchRules& Rules();

  // The kingdom's number, which its pushes carry.
  std::int32_t Id() const noexcept { return _id; }
  void SetId(std::int32_t id) noexcept { _id = id; }

  // Records (or moves) the player's city.
  void NoteCity(const Player& player);
  // Records the city of someone the sandbox plays without an account, where its record places it; a locked cell
  // moves it to the nearest free one, and the record with it.
  void NoteCity(UserInfoCropped& played);
  // The city has left this kingdom.
  void ForgetCity(std::int64_t account) {
    if (_cities.erase(account) != 0) _stamp.Renew();
  }
  // Whether the map holds the account's city.
  bool HoldsCity(std::int64_t account) const { return _cities.contains(account); }
  // How many cities stand on the map: the players' and the played lords', and those of the other lords that the
  // kingdom's fill or a change put there.
  std::int64_t CityCount() const;
  // The account whose city stands on the cell, if any.
  std::optional<std::int64_t> CityOwnerAt(std::int32_t x, std::int32_t y) const;
  // The lord of a city that no account or played lord holds (one the kingdom's fill or a test put there): the
  // public record the map's city carries, named after the city, with the city's level and an influence that grows
  // with it.
  static Ref<UserInfoCropped> LordOf(const KingdomCellObjectRpc& city, const KingdomLocation& at);

  // The object on a cell, or none for an empty cell or one outside the map.
  Ref<KingdomCellObjectRpc> ObjectAt(std::int32_t x, std::int32_t y) const;
  // The object as `viewer` sees it: an NPC laid beside the viewer's own city is the viewer's (IsMyNpc); to anyone
  // else it answers to another lord. A held hall names its holder (HolderOf) as its conqueror, with the holder's
  // record, which the client shows on the hall: wherever a cell is described (an area, a single cell, a push, the
  // watchtower), it is described so.
  Ref<KingdomCellObjectRpc> ObjectFor(std::int64_t viewer, std::int32_t x, std::int32_t y) const;
  // Where the account's own object of that kind stands beside its city (the village the campaign sends troops to),
  // while it stands there; none without a city or once the cell has changed.
  std::optional<KingdomLocation> OwnPlacement(std::int64_t account, KingdomCellObjectType type) const;
  // Sets what stands on a cell from now on; none empties it.
  void SetObject(std::int32_t x, std::int32_t y, Ref<KingdomCellObjectRpc> object);
  // What a resource field holds per level when it is whole.
  static constexpr std::uint64_t FieldHoldsPerLevel = 5000;
  static std::uint64_t FieldHolds(const KingdomCellObjectRpc& field) {
    return FieldHoldsPerLevel * static_cast<std::uint64_t>(std::max(1, field.ObjectLevel));
  }
  // What is left in the resource field on the cell: what it holds whole less what gatherings took from it. Its
  // details say so, its spies count it, and a gathering there brings at most that much.
  std::uint64_t FieldLeft(std::int32_t x, std::int32_t y) const;
  // A gathering took `amount` from the field on the cell. An emptied field falls as a monster does and comes back
  // whole at `back`; whether it was emptied.
  bool TakeFromField(std::int32_t x, std::int32_t y, std::uint64_t amount, DateTime back);
  // How long a fallen monster's cell stands empty. The game data gives no time; its monsters per area stay as many.
  static constexpr TimeSpan MonsterReturn = TimeSpan::FromMinutes(10);
  // The monster on the cell has fallen: the cell stands empty until `back`, when the monster that stood there
  // before any change comes back at full health.
  void Fall(std::int32_t x, std::int32_t y, DateTime back);
  // The ruins on the cell have been beaten: they decline from `now`, their guard gone and nothing left in them to
  // take, until `back`, when they stand again with their guard, refreshed then.
  void Decline(std::int32_t x, std::int32_t y, DateTime now, DateTime back);
  static bool Declining(const KingdomCellObjectRpc& object) {
    return object.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins) && object.RuinsData &&
           object.RuinsData->PassiveRuinState == static_cast<std::int32_t>(PassiveRuinState::InDecline);
  }
  // Brings back the fallen monsters and the declining ruins whose time has come; the cells they stand on again.
  std::vector<KingdomLocation> Revive(DateTime now);
  // The full health of each monster kind and level, from the game data; a monster or an orc camp the map lays down
  // has it.
  void SetMonsterHealth(std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> health) {
    _monsterHealth = std::move(health);
  }
  // The record of the alliance that holds a hall, or none while it stands free.
  using HolderOf = std::function<Ref<AllianceInfoCropped>(const AllianceHallId&)>;
  void SetHolderOf(HolderOf holderOf) { _holderOf = std::move(holderOf); }
  Ref<AllianceInfoCropped> HolderOfHall(const AllianceHallId& hall) const {
    return _holderOf ? _holderOf(hall) : nullptr;
  }
  // Whether what the hall's cell shows of its holder (`drawn`, the holder's record as bytes) differs from what it
  // showed when last asked; the first ask only notes it.
  bool HolderRedrawn(std::int32_t x, std::int32_t y, Bytes drawn);
  // The area's rows, cut to the map, in the compact form the client decodes, as `viewer` sees them.
  CompressedKingdomObjectsResponse Compress(const KingdomArea& area, std::int64_t viewer = 0) const;

  void Watch(std::int64_t account, const KingdomArea& area) { _watched[account] = area; }
  void StopWatching(std::int64_t account) { _watched.erase(account); }
  // The accounts whose watched area holds the cell.
  std::vector<std::int64_t> WatchersOf(std::int32_t x, std::int32_t y) const;
  // The accounts whose watched area holds either end of the march.
  std::vector<std::int64_t> WatchersOf(const MarchVisualData& march) const;

  // The kingdom's own objects from now on (landmarks, monsters, fields, other lords...), and its locked cells, on
  // which nothing stands and to which no city moves.
  void Fill(KingdomFill fill);
  const std::optional<KingdomFill>& Filling() const noexcept { return _fill; }
  bool Locked(std::int32_t x, std::int32_t y) const;
  // The nearest cell to (x, y) on which a city may stand, searched in growing squares; none when the map is full.
  std::optional<KingdomLocation> FreeCellNear(std::int32_t x, std::int32_t y) const;

  // The marches under way; the kingdoms of a world share one list when it is given.
  std::vector<Flight>& Flights() noexcept { return _sharedFlights ? *_sharedFlights : _flights; }
  void ShareFlights(std::vector<Flight>* flights) noexcept { _sharedFlights = flights; }
  // The account's markers, to read or change: a change to them is a change to what the store keeps.
  std::vector<Ref<KingdomMarker>>& Markers(std::int64_t account) {
    _stamp.Renew();
    return _markers[account];
  }

  // What the store keeps of a kingdom: its cities, its changed cells, its markers and its fallen monsters. Its fill
  // comes from the map's files at each start, the watched areas from the clients, and the marches are the world's.
  // Every change to them here renews the stamp (Revision), and the store encodes the kingdom only when it moved on:
  // the crowded kingdom's cells take milliseconds to encode. A cell's object that ObjectAt returns is the kept one,
  // to be replaced through SetObject and never changed in place.
  std::uint64_t Revision() const noexcept { return _stamp.Value(); }
  template <class V>
  void Fields(V&& field) {
    field(2, _cities);
    field(3, _changed);
    field(4, _markers);
    field(5, _fallen);
    field(6, _taken);
  }

 private:
  struct City {
    std::int64_t Account = 0;
    std::int32_t X = 0, Y = 0;
    std::string Name;
    std::int32_t Level = 0;
    Ref<UserId> Owner;
    // The owner's alliance when the city was last noted, or none.
    Ref<AllianceInfoCropped> Alliance;
    // Where the city was founded on this map: its own objects stand around it, and the map is denser there, wherever
    // the city has moved since. A city kept before it was noted stands at home from its next note.
    bool Homed = false;
    std::int32_t HomeX = 0, HomeY = 0;

    template <class V>
    void Fields(V&& field) {
      field(1, Account);
      field(2, X);
      field(3, Y);
      field(4, Name);
      field(5, Level);
      field(6, Owner);
      field(7, Alliance);
      field(8, Homed);
      field(9, HomeX);
      field(10, HomeY);
    }
    std::int32_t AroundX() const { return Homed ? HomeX : X; }
    std::int32_t AroundY() const { return Homed ? HomeY : Y; }
  };
  struct Cell {
    std::int32_t X = 0, Y = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;

    template <class V>
    void Fields(V&& field) {
      field(1, X);
      field(2, Y);
    }
  };

  std::int32_t _id = 1;
  std::vector<Flight>* _sharedFlights = nullptr;
  std::map<std::int64_t, City> _cities;
  std::map<Cell, Ref<KingdomCellObjectRpc>> _changed;
  std::map<std::int64_t, KingdomArea> _watched;
  std::vector<Flight> _flights;
  std::map<std::int64_t, std::vector<Ref<KingdomMarker>>> _markers;
  // The cells of fallen monsters and of declining ruins, and when each comes back, in ticks.
  std::map<Cell, std::int64_t> _fallen;
  // What gatherings took from each resource field that is not whole.
  std::map<Cell, std::uint64_t> _taken;
  std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> _monsterHealth;
  HolderOf _holderOf;
  // What each hall's cell last showed of its holder, since the start.
  std::map<Cell, Bytes> _drawnHolders;
  std::optional<KingdomFill> _fill;
  ChangeStamp _stamp;
  void KeepCity(City city);
  // Where the cities stand, whose rings the fill keeps free, and where they were founded, around which it is denser.
  std::vector<std::pair<std::int32_t, std::int32_t>> CityCells() const;
  std::vector<std::pair<std::int32_t, std::int32_t>> HomeCells() const;
  Ref<KingdomCellObjectRpc> Filled(std::int32_t x, std::int32_t y) const;
  // What the map lays down on the cell, before any change.
  Ref<KingdomCellObjectRpc> LaidDown(std::int32_t x, std::int32_t y) const;
  // The account of the city beside which the placements put the unchanged cell's object, if any.
  std::optional<std::int64_t> PlacedBeside(std::int32_t x, std::int32_t y) const;
};

class CallContext;

// The kingdom map's area sets marches off from the player's city and ends their legs; the marches' area sends its
// own kinds of march through the same two steps.
// A march takes one of the player's march slots (MarchesNumberValue) until it is home; with none free it is refused
// with MarchPrerequisitesNotSatisfied. A convoy carries its `cargo` there. The way takes `way` when given, else
// MarchTime's, and 10 s a cell only where the game data give the march no speed. A march that an alliance hall sends
// (its convoy) sets off from the hall, carries the hall's id in its own and takes none of the player's slots.
struct HallOrigin {
  KingdomLocation Location;
  Ref<AllianceHallId> Hall;
};
// The way between two cells as the client's march chooser shows it: the hero at the game data's hero speed, a trade
// convoy at the convoy speed, an army at its slowest unit's speed (a unit that the game data do not know, logged,
// keeps the pace of the others), each raised by the player's boosts; none where the game data give no speed.
std::optional<TimeSpan> MarchTime(const SandboxWorld& world, const Player& player, MarchKind kind,
                                  const MarchArmyCharacteristics& chars, const KingdomLocation& from,
                                  const KingdomLocation& to);
// What an army carries home from a field, as the client's march chooser shows it: each unit's capacity in the game
// data (a unit it does not know carries nothing), raised by the player's capacity boosts, the hero's only when the
// hero goes along.
std::uint64_t MarchLoad(const SandboxWorld& world, const Player& player, const ArmyState& army, bool withHero);
// What is left in a resource field now and how fast it goes: what it holds less what the marches gathering there
// have brought in so far, falling by what they bring in a second (the field's details carry both).
struct FieldState {
  std::uint64_t Left = 0;
  double PerSecond = 0;
};
FieldState FieldNow(SandboxWorld& world, const KingdomMap& kingdom, const KingdomLocation& at);
BoolAck StartMarch(CallContext& call, MarchKind kind, const Ref<MarchArmyCharacteristics>& chars,
                   const Ref<LootBag>& cargo = {}, std::optional<TimeSpan> way = std::nullopt,
                   const HallOrigin* hall = nullptr);
void Arrive(SandboxWorld& world, Player& owner, Outbox& own, const Ref<MarchId>& id);
// Tells whoever watches the cell what stands on it now: the pushes for `self` go to `own`, the others' are delivered.
void PushCell(SandboxWorld& world, KingdomMap& kingdom, std::int64_t self, Outbox& own, std::int32_t x, std::int32_t y);
// The step of a timer at whose end the march reaches the end of its leg (Arrive).
TimerStep ArrivalOf(const MarchId& id);

}  // namespace orbisk::sandbox
