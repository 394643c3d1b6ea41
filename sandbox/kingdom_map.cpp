/*
 * Works out what stands on a cell by asking layers in turn: changed cells, then noted cities, then
 * the small objects around their homes, then the kingdom's fill. The first layer with an answer
 * wins. SetObject writes the top layer, Fall and Decline also note a time for the cell, and Revive
 * uncovers or restores the cell once that time has come. ObjectFor adds what depends on the
 * viewer, and Compress packs an area of such cells into a reply. Changes to kept data renew the
 * stamp that tells the store to encode the kingdom again.
 */
#include "sandbox/kingdom_map.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "protocol/map/kingdom_geometry.h"
#include "sandbox/kept_record.h"

namespace orbisk::sandbox {

namespace {

// Alliances are named by their index in the reply's lists, where 0 is the first one, so none needs
// a value outside them.
constexpr std::int32_t NoAlliance = -1;

using T = KingdomCellObjectType;
using G = KingdomCellGeneratorType;

// The position of an alliance in the reply's alliance lists, added there on its first cell with its record (or a
// record of its id alone).
std::int32_t AlliancePosition(CompressedKingdomObjectsResponse& reply, const Ref<AllianceId>& alliance,
                              const Ref<AllianceInfoCropped>& record) {
  if (!alliance) return NoAlliance;
  // Matches by the id's value, so separate AllianceId objects for one alliance share an entry. The
  // first record given for an alliance stays and later ones are dropped.
  const auto found =
      std::ranges::find_if(reply.AllianceIds, [&](const Ref<AllianceId>& id) { return id && id->Id == alliance->Id; });
  if (found != reply.AllianceIds.end()) return static_cast<std::int32_t>(found - reply.AllianceIds.begin());
  // Both lists grow together, one entry each, so that one index reads the id and its record. With
  // two alliances listed, a third gets index 2.
  reply.AllianceIds.push_back(alliance);
  auto info = record;
  if (!info) {
    info = MakeRef<AllianceInfoCropped>();
    info->AllianceId = alliance;
  }
  reply.AllianceInfos.push_back(info);
  return static_cast<std::int32_t>(reply.AllianceIds.size() - 1);
}

// Adds to the reply's alliance lists as it goes, so the cell's alliance numbers have a meaning
// only within the reply passed here.
CompressedKingdomCellObject Compact(const KingdomCellObjectRpc& object, CompressedKingdomObjectsResponse& reply) {
  CompressedKingdomCellObject cell;
  cell.ObjectType = object.ObjectType;
  cell.ObjectLevel = object.ObjectLevel;
  cell.MonsterKindId = object.MonsterKindId;
  cell.GeneratorKind = object.GeneratorKind;
  cell.MonsterHealth = object.MonsterHealth;
  cell.CityName = object.CityName;
  cell.CityAllianceId = AlliancePosition(reply, object.CityAllianceId, object.ContextAllianceInfoCropped);
  cell.MarchId = object.MarchId;
  cell.MarchAllianceId = NoAlliance;
  cell.ShouldShowCityShield = object.ShouldShowCityShield;
  // The object has one context record, taken as the city alliance's when there is one and as the
  // conqueror's otherwise. Beside a city alliance the conqueror is passed without a record, so
  // that it is not listed with the other's.
  cell.AllianceHallConqueror =
      AlliancePosition(reply, object.AllianceHallConqueror,
                       object.CityAllianceId ? Ref<AllianceInfoCropped>() : object.ContextAllianceInfoCropped);
  cell.CityOwnerId = object.CityOwnerId;
  cell.AllianceHallId = object.AllianceHallId;
  cell.AllianceHallBonusKind = object.AllianceHallBonusKind;
  cell.IsMyNpc = object.IsMyNpc;
  cell.RuinsData = object.RuinsData;
  cell.SatelliteData = object.SatelliteData;
  return cell;
}

}  // namespace

// Offsets count from a city's home: a city founded at (100, 200) has its food field at (103, 201).
// Changed cells are kept by position, so moving an entry here leaves earlier changes on the old
// cell. Where a type appears twice, OwnPlacement looks at the first entry, so the order matters
// too.
const std::vector<KingdomMap::Placement>& KingdomMap::AroundCity() {
  static const std::vector<Placement> placements = {
      {3, 1, T::ResourceGenerator, G::FoodGenerator, 1, 0},
      {-3, 2, T::ResourceGenerator, G::WoodGenerator, 2, 0},
      {2, -3, T::ResourceGenerator, G::StoneGenerator, 1, 0},
      {-2, -3, T::ResourceGenerator, G::IronGenerator, 3, 0},
      {4, 3, T::Monster, G::EmptyGenerator, 2, 1},
      {-4, -1, T::Monster, G::EmptyGenerator, 1, 1},
      {4, -2, T::NPC_Orcs, G::EmptyGenerator, 1, 101},
      {-4, 3, T::NPC_Village, G::EmptyGenerator, 1, 0},
  };
  return placements;
}

// One set of rules serves all maps in the process. It starts with empty functions, so callers must
// test them before calling.
KingdomMap::MarchRules& KingdomMap::Rules() {
  static MarchRules rules;
  return rules;
}

void KingdomMap::NoteCity(const Player& player) {
  const auto& state = *player.State;
  // A player without a location leaves the map as it was; a city noted earlier stays.
  if (!state.CityLocation) return;
  KeepCity(City{player.Account.Id, state.CityLocation->X, state.CityLocation->Y, state.CityName.Value(),
                state.UserInfo ? state.UserInfo->CitadelLevel : 1,
                state.UserInfo ? state.UserInfo->UserId : Ref<UserId>(),
                state.UserInfo ? state.UserInfo->AllianceInfo : Ref<AllianceInfoCropped>()});
}

void KingdomMap::NoteCity(UserInfoCropped& played) {
  if (!played.UserId || !played.UserLocation) return;
  auto& at = *played.UserLocation;
  if (Locked(at.X, at.Y)) {
    const auto free = FreeCellNear(at.X, at.Y);
    // With no free cell the city is not noted, and the record keeps its locked location.
    if (!free) return;
    // The record gets a new location object, so others that share the old one do not see it move.
    // The reference taken above still means the old object, which is why the coordinates are read
    // from the record again below.
    played.UserLocation = MakeRef<KingdomLocation>(*free);
  }
  KeepCity(City{played.UserId->Id, played.UserLocation->X, played.UserLocation->Y, played.UserName.Value(),
                played.CitadelLevel, played.UserId, played.AllianceInfo});
}

// Every map request notes the player's city again: only one that reads otherwise than before is a change.
void KingdomMap::KeepCity(City city) {
  const auto [found, made] = _cities.try_emplace(city.Account);
  // A city keeps its home when it moves; one new to the map, or kept before homes were, is at home where it stood.
  const auto& before = made ? city : found->second;
  // Read both before Homed is set: for a new city these come from the city itself, and a homed
  // city answers with HomeX and HomeY. A new city at (40, 50) gives 40 and 50 here, but would give
  // 0 and 0 after the next line.
  const std::int32_t homeX = before.AroundX(), homeY = before.AroundY();
  city.Homed = true;
  city.HomeX = homeX;
  city.HomeY = homeY;
  // Compares the encoded bytes, so a difference counts only in what City::Fields lists. A new
  // field must be added there or its changes will not be kept.
  if (!made && kept::Encode(found->second) == kept::Encode(city)) return;
  found->second = std::move(city);
  _stamp.Renew();
}

// Looks at noted cities only: neither the fill's cities nor changed cells count here.
std::optional<std::int64_t> KingdomMap::CityOwnerAt(std::int32_t x, std::int32_t y) const {
  for (const auto& [account, city] : _cities) {
    if (city.X == x && city.Y == y) return account;
  }
  return std::nullopt;
}

Ref<UserInfoCropped> KingdomMap::LordOf(const KingdomCellObjectRpc& city, const KingdomLocation& at) {
  // Level 0 or less counts as 1. The 64-bit type keeps the influence below from overflowing: level
  // 10 gives 500 * 10 * 10 = 50000.
  const std::int64_t level = std::max(1, city.ObjectLevel);
  auto lord = MakeRef<UserInfoCropped>();
  if (city.CityOwnerId) lord->UserId = MakeRef<UserId>(*city.CityOwnerId);
  lord->UserName = city.CityName;
  lord->CityName = city.CityName;
  lord->CitadelLevel = static_cast<std::int32_t>(level);
  lord->Influence = 500 * level * level;
  lord->UserLocation = MakeRef<KingdomLocation>(at);
  lord->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  // Picks a stable avatar from 0 to 9 out of the owner's id, so id 127 always gets 7.
  lord->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(city.CityOwnerId ? city.CityOwnerId->Id % 10 : 1);
  lord->IsShielded = city.ShouldShowCityShield;
  lord->IsActive = true;
  // The lord belongs to his city's alliance, so that those who look him up see him as a mate or a stranger.
  if (city.ContextAllianceInfoCropped && city.ContextAllianceInfoCropped->AllianceId)
    lord->AllianceInfo = city.ContextAllianceInfoCropped;
  return lord;
}

// Gathers the cells where a city might stand, then asks ObjectAt about each. The set keeps a cell
// found by two sources from counting twice.
std::int64_t KingdomMap::CityCount() const {
  std::set<Cell> cells;
  for (const auto& [account, city] : _cities) cells.insert(Cell{city.X, city.Y});
  if (_fill) {
    for (const auto& [x, y] : _fill->LordCells(CityCells(), HomeCells())) cells.insert(Cell{x, y});
  }
  for (const auto& [cell, object] : _changed) cells.insert(cell);
  // A candidate may be hidden by a change, such as a noted city on an emptied cell, so the object
  // on top decides.
  return std::ranges::count_if(cells, [&](const Cell& cell) {
    const auto object = ObjectAt(cell.X, cell.Y);
    return object && object->ObjectType == static_cast<std::int32_t>(T::UserCity);
  });
}

Ref<KingdomCellObjectRpc> KingdomMap::ObjectAt(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= KingdomGeometry::MapWidth || y >= KingdomGeometry::MapHeight) return {};
  // An emptied cell has an entry too, holding a default object, so the result there is not null.
  // Callers that look for a particular thing must test ObjectType.
  if (auto changed = _changed.find(Cell{x, y}); changed != _changed.end()) return changed->second;
  auto object = LaidDown(x, y);
  if (object && (object->ObjectType == static_cast<std::int32_t>(T::Monster) ||
                 object->ObjectType == static_cast<std::int32_t>(T::NPC_Orcs))) {
    // Laid-down monsters take their full health from the game data; a changed cell returned above
    // keeps the health it was given. Where the data lack the kind and level, the health already on
    // the object stays.
    const auto full = _monsterHealth.find({object->MonsterKindId, object->ObjectLevel});
    if (full != _monsterHealth.end()) object->MonsterHealth = full->second;
  }
  return object;
}

Ref<KingdomCellObjectRpc> KingdomMap::LaidDown(std::int32_t x, std::int32_t y) const {
  // Cities are matched where they stand now, and all of them before any placement, so a city wins
  // over an object belonging to another city's home.
  for (const auto& [account, city] : _cities) {
    if (city.X == x && city.Y == y) {
      auto object = MakeRef<KingdomCellObjectRpc>();
      object->ObjectType = static_cast<std::int32_t>(T::UserCity);
      object->ObjectLevel = city.Level;
      object->CityName = city.Name;
      object->CityOwnerId = city.Owner;
      if (city.Alliance && city.Alliance->AllianceId) {
        object->CityAllianceId = city.Alliance->AllianceId;
        object->ContextAllianceInfoCropped = city.Alliance;
      }
      return object;
    }
  }
  // Placements are matched around the home, so they stay behind when the city moves. Nothing is
  // placed on a locked cell.
  for (const auto& [account, city] : _cities) {
    for (const auto& placement : AroundCity()) {
      if (city.AroundX() + placement.Dx != x || city.AroundY() + placement.Dy != y || Locked(x, y)) continue;
      auto object = MakeRef<KingdomCellObjectRpc>();
      object->ObjectType = static_cast<std::int32_t>(placement.Type);
      object->GeneratorKind = static_cast<std::int32_t>(placement.Generator);
      object->ObjectLevel = placement.Level;
      object->MonsterKindId = placement.MonsterKindId;
      // Stand-by values for when the game data give none: a level 2 monster has 2000, a level 1
      // orc camp 3000.
      if (placement.Type == T::Monster) object->MonsterHealth = 1000ull * static_cast<std::uint64_t>(placement.Level);
      if (placement.Type == T::NPC_Orcs) object->MonsterHealth = 3000ull * static_cast<std::uint64_t>(placement.Level);
      object->IsNpc = placement.Type == T::NPC_Orcs || placement.Type == T::NPC_Village;
      return object;
    }
  }
  return Filled(x, y);
}

std::optional<std::int64_t> KingdomMap::PlacedBeside(std::int32_t x, std::int32_t y) const {
  // Once the cell is changed, or a city covers it, the placement no longer shows and belongs to
  // nobody.
  if (_changed.contains(Cell{x, y}) || CityOwnerAt(x, y)) return std::nullopt;
  // Goes through cities and placements in LaidDown's order, so where two cities claim one cell,
  // both methods settle on the lower account.
  for (const auto& [account, city] : _cities) {
    for (const auto& placement : AroundCity())
      if (city.AroundX() + placement.Dx == x && city.AroundY() + placement.Dy == y) return account;
  }
  return std::nullopt;
}

Ref<KingdomCellObjectRpc> KingdomMap::ObjectFor(std::int64_t viewer, std::int32_t x, std::int32_t y) const {
  auto object = ObjectAt(x, y);
  if (!object) return object;
  if (object->AllianceHallId) {
    if (auto holder = HolderOfHall(*object->AllianceHallId); holder && holder->AllianceId) {
      // ObjectAt may return the object kept in the changed cells, so the holder is written into a
      // copy; otherwise it would end up in the store.
      object = MakeRef<KingdomCellObjectRpc>(*object);
      object->AllianceHallConqueror = holder->AllianceId;
      object->ContextAllianceInfoCropped = std::move(holder);
    }
  }
  // PlacedBeside gives no account for the fill's NPCs, and none equals no viewer, so those are
  // never marked as the viewer's own.
  if (!object->IsNpc || object->IsMyNpc || PlacedBeside(x, y) != viewer) return object;
  auto own = MakeRef<KingdomCellObjectRpc>(*object);
  own->IsMyNpc = true;
  return own;
}

std::optional<KingdomLocation> KingdomMap::OwnPlacement(std::int64_t account, KingdomCellObjectType type) const {
  const auto city = _cities.find(account);
  if (city == _cities.end()) return std::nullopt;
  for (const auto& placement : AroundCity()) {
    if (placement.Type != type) continue;
    const std::int32_t x = city->second.AroundX() + placement.Dx, y = city->second.AroundY() + placement.Dy;
    const auto object = ObjectAt(x, y);
    // PlacedBeside does not look at locks, so the object's type is checked as well: a locked cell
    // shows no placement. The first entry of the type settles the answer, and later ones are not
    // tried.
    if (PlacedBeside(x, y) != account || !object || object->ObjectType != static_cast<std::int32_t>(type))
      return std::nullopt;
    KingdomLocation at;
    at.X = x;
    at.Y = y;
    return at;
  }
  return std::nullopt;
}

void KingdomMap::SetObject(std::int32_t x, std::int32_t y, Ref<KingdomCellObjectRpc> object) {
  // An emptied cell keeps a default object instead of losing its entry, because without an entry
  // the laid-down object would show again.
  _changed[Cell{x, y}] = object ? std::move(object) : MakeRef<KingdomCellObjectRpc>();
  _stamp.Renew();
}

void KingdomMap::Fall(std::int32_t x, std::int32_t y, DateTime back) {
  SetObject(x, y, nullptr);
  // Falling again before the cell is revived replaces the earlier time.
  _fallen[Cell{x, y}] = back.Ticks();
}

std::uint64_t KingdomMap::FieldLeft(std::int32_t x, std::int32_t y) const {
  const auto field = ObjectAt(x, y);
  if (!field || field->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator)) return 0;
  const auto holds = FieldHolds(*field);
  const auto taken = _taken.find(Cell{x, y});
  // The amounts are unsigned, so the subtraction is capped: 6000 taken from a field of 5000 leaves
  // 0 instead of wrapping round to a huge number.
  return taken == _taken.end() ? holds : holds - std::min(holds, taken->second);
}

bool KingdomMap::TakeFromField(std::int32_t x, std::int32_t y, std::uint64_t amount, DateTime back) {
  const auto left = FieldLeft(x, y);
  // A field already gone reads as 0 left, so a late gathering neither empties it twice nor moves
  // its return.
  if (left == 0 || amount == 0) return false;
  _stamp.Renew();
  // A level 2 field holds 10000. Taking 4000 notes 4000 as taken and leaves 6000; taking 6000 more
  // is not below what is left, so the field falls.
  if (amount < left) {
    _taken[Cell{x, y}] += amount;
    return false;
  }
  // Without this the field would return with the old amount still counted against it.
  _taken.erase(Cell{x, y});
  Fall(x, y, back);
  return true;
}

void KingdomMap::Decline(std::int32_t x, std::int32_t y, DateTime now, DateTime back) {
  const auto ruins = ObjectAt(x, y);
  if (!ruins || ruins->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins)) return;
  // Both the object and its ruins data are copied, since the ones from ObjectAt may be shared or
  // kept and must not change in place.
  auto declining = MakeRef<KingdomCellObjectRpc>(*ruins);
  declining->RuinsData =
      ruins->RuinsData ? MakeRef<CompressedRuinsData>(*ruins->RuinsData) : MakeRef<CompressedRuinsData>();
  declining->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::InDecline);
  declining->RuinsData->DeclineStartedAt = now.Ticks();
  SetObject(x, y, declining);
  // Ruins share this map with fallen monsters; Revive tells them apart by the declining state set
  // above.
  _fallen[Cell{x, y}] = back.Ticks();
}

std::vector<KingdomLocation> KingdomMap::Revive(DateTime now) {
  std::vector<KingdomLocation> revived;
  // The loop has no step of its own: erasing returns the next entry, and entries not yet due are
  // stepped over by hand. A time equal to now is due.
  for (auto fallen = _fallen.begin(); fallen != _fallen.end();) {
    if (fallen->second > now.Ticks()) {
      ++fallen;
      continue;
    }
    // Copied because erasing the entry destroys its key.
    const auto cell = fallen->first;
    fallen = _fallen.erase(fallen);
    _stamp.Renew();
    // Declining ruins stand whole again, their guard refreshed; only an empty cell takes its monster back: whatever
    // else came to stand there meanwhile stays.
    const auto changed = _changed.find(cell);
    if (changed != _changed.end() && changed->second && Declining(*changed->second)) {
      auto standing = MakeRef<KingdomCellObjectRpc>(*changed->second);
      standing->RuinsData = MakeRef<CompressedRuinsData>(*standing->RuinsData);
      standing->RuinsData->PassiveRuinState = static_cast<std::int32_t>(PassiveRuinState::GeneratingReinforcements);
      standing->RuinsData->DeclineStartedAt = 0;
      standing->RuinsData->LastArmyRefresh = now.Ticks();
      changed->second = standing;
    } else if (changed != _changed.end() && changed->second && changed->second->ObjectType != 0) {
      // The time is used up all the same, but the cell is not reported, as nothing on it changed.
      continue;
    } else if (changed != _changed.end()) {
      // Dropping the change uncovers what LaidDown gives for the cell, with ObjectAt adding full
      // health.
      _changed.erase(changed);
    }
    KingdomLocation at;
    at.X = cell.X;
    at.Y = cell.Y;
    revived.push_back(at);
  }
  return revived;
}

bool KingdomMap::HolderRedrawn(std::int32_t x, std::int32_t y, Bytes drawn) {
  // The bytes are copied in here, so they are still whole for the comparison and the move below.
  // These notes are not kept by the store, so after a restart the first ask for a cell returns
  // false again.
  const auto [at, first] = _drawnHolders.try_emplace(Cell{x, y}, drawn);
  if (first || at->second == drawn) return false;
  at->second = std::move(drawn);
  return true;
}

CompressedKingdomObjectsResponse KingdomMap::Compress(const KingdomArea& area, std::int64_t viewer) const {
  CompressedKingdomObjectsResponse reply;
  // Cuts the width at the map's far edge: starting 3 columns before it, a width of 10 becomes 3.
  // The inner maximum keeps the upper bound from going below 0, which std::clamp requires. Columns
  // left of the map stay in the row as empty cells, so positions in it still match the area.
  const std::int32_t width = std::clamp(area.Width, 0, std::max(0, KingdomGeometry::MapWidth - std::max(0, area.X)));
  const std::int32_t height = std::clamp(area.Height, 0, std::max(0, KingdomGeometry::MapHeight - std::max(0, area.Y)));
  for (std::int32_t i = 0; i < height; ++i) {
    auto row = MakeRef<CompressedKingdomObjectsRow>();
    for (std::int32_t j = 0; j < width; ++j) {
      // All cells add to one reply, so an alliance seen in several rows is listed once.
      const auto object = ObjectFor(viewer, area.X + j, area.Y + i);
      row->Cells.push_back(
          MakeRef<CompressedKingdomCellObject>(object ? Compact(*object, reply) : CompressedKingdomCellObject{}));
    }
    reply.Rows.push_back(std::move(row));
  }
  return reply;
}

std::vector<std::int64_t> KingdomMap::WatchersOf(std::int32_t x, std::int32_t y) const {
  std::vector<std::int64_t> accounts;
  for (const auto& [account, area] : _watched) {
    if (KingdomGeometry::Contains(area, x, y)) accounts.push_back(account);
  }
  return accounts;
}

std::vector<std::int64_t> KingdomMap::WatchersOf(const MarchVisualData& march) const {
  std::vector<std::int64_t> accounts;
  for (const auto& [account, area] : _watched) {
    // A missing end counts as unwatched. An area that the march only crosses, with both ends
    // outside, is not told.
    const bool from = march.From && KingdomGeometry::Contains(area, *march.From);
    const bool to = march.To && KingdomGeometry::Contains(area, *march.To);
    if (from || to) accounts.push_back(account);
  }
  return accounts;
}

// Changed cells stay on top of the new fill. The stamp is not renewed, as the fill is not among
// the kept fields.
void KingdomMap::Fill(KingdomFill fill) { _fill = std::move(fill); }

bool KingdomMap::Locked(std::int32_t x, std::int32_t y) const { return _fill && _fill->Locked(x, y); }

std::optional<KingdomLocation> KingdomMap::FreeCellNear(std::int32_t x, std::int32_t y) const {
  const auto free = [&](std::int32_t cx, std::int32_t cy) {
    // A fallen monster's cell still has its entry in the changed cells, so it does not count as
    // free and no city is put where the monster will return.
    return cx >= 0 && cy >= 0 && cx < KingdomGeometry::MapWidth && cy < KingdomGeometry::MapHeight &&
           !ObjectAt(cx, cy) && !Locked(cx, cy);
  };
  for (std::int32_t ring = 0; ring < KingdomGeometry::MapHeight; ++ring) {
    for (std::int32_t dy = -ring; dy <= ring; ++dy) {
      for (std::int32_t dx = -ring; dx <= ring; ++dx) {
        // Tests the square's edge alone, as smaller rings covered the inside: ring 2 has 25
        // offsets and 16 of them are tested. Distance is the larger of the two offsets, and ties
        // go to the lowest y, then the lowest x. The edge test comes first because looking up a
        // cell costs far more.
        if (std::max(std::abs(dx), std::abs(dy)) != ring || !free(x + dx, y + dy)) continue;
        KingdomLocation found;
        found.X = x + dx;
        found.Y = y + dy;
        return found;
      }
    }
  }
  return std::nullopt;
}

// Lists cities in account order, as HomeCells does, so one index means the same city in both
// lists.
std::vector<std::pair<std::int32_t, std::int32_t>> KingdomMap::CityCells() const {
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  cells.reserve(_cities.size());
  for (const auto& [account, city] : _cities) cells.emplace_back(city.X, city.Y);
  return cells;
}

std::vector<std::pair<std::int32_t, std::int32_t>> KingdomMap::HomeCells() const {
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  cells.reserve(_cities.size());
  for (const auto& [account, city] : _cities) cells.emplace_back(city.AroundX(), city.AroundY());
  return cells;
}

Ref<KingdomCellObjectRpc> KingdomMap::Filled(std::int32_t x, std::int32_t y) const {
  if (!_fill) return {};
  // The objects beside a city keep the two rings around them free, as the fill's own keep to every third cell: a
  // picture drawn into theirs would take the taps meant for them.
  for (const auto& [account, city] : _cities) {
    for (const auto& placement : AroundCity()) {
      // With 2 rings, an object at (103, 201) clears x 101 to 105 and y 199 to 203. The area is
      // measured from the home, so it stays clear after the city moves, and even where the object
      // itself has been changed.
      if (std::abs(city.AroundX() + placement.Dx - x) <= OwnObjectsApart &&
          std::abs(city.AroundY() + placement.Dy - y) <= OwnObjectsApart)
        return {};
    }
  }
  auto object = _fill->ObjectAt(x, y, CityCells(), HomeCells());
  // The fill lays the same halls down in every kingdom; each stands in the kingdom whose map it is on.
  if (object && object->AllianceHallId) object->AllianceHallId->KingdomId = _id;
  return object;
}

}  // namespace orbisk::sandbox
