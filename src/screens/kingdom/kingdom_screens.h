// What the kingdom map's screens share: the map's model, the shown kingdom's cell cache, the UI manager, and the
// checks of the player's alliance and city that several popups make.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

class MapContext;
class PlayerState;
class MapGridManager;
class MapKingdomManager;
class UIManager;
class UIController;

namespace KingdomScreens {

// Null while nobody is signed in.
MapContext* Map();
// The kingdom the map shows (the player's own while it shows none); null while nobody is signed in.
MapKingdomManager* CurrentKingdom();
// The shown kingdom's cell cache, read anew at each call; null while nobody is signed in.
MapGridManager* MapGrid();
// The object the shown kingdom's cache holds at the location; none for a free or unknown cell.
Ref<KingdomCellObjectRpc> GetCellData(const KingdomLocation& location);
// Whether the cache holds a cell with an object at the location.
bool ContainsCellData(const KingdomLocation& location);

engine::Handle<UIManager> Manager();
void CloseAll();
// Whether the screen is the top of the UI manager's history.
bool IsCurrent(const UIController& controller);

// What the player's state says of an alliance, a user or the city.
bool IsMyAlliance(PlayerState& state, const Ref<AllianceId>& alliance);
bool IsMyAlliance(PlayerState& state, const Ref<AllianceInfoCropped>& alliance);
bool InAlliance(PlayerState& state);
bool IsPlayer(PlayerState& state, const Ref<UserId>& user);
bool BuildingConstructed(PlayerState& state, BuildingType type);
// Runs `refresh` whenever the shown kingdom's cache changes the cell at the location, until the lifetime ends.
void FollowCell(const Lifetime& lifetime, const KingdomLocation& location, std::function<void()> refresh);
// The same, and whenever the hero changes.
void FollowCellAndHero(PlayerState& state, const Lifetime& lifetime, const KingdomLocation& location,
                       std::function<void()> refresh);
// Calls the march back; a success closes every screen while `alive` holds, a refusal shows its error and runs
// `refused` (when given).
void RecallMarch(const Ref<MarchId>& march, std::function<bool()> alive, std::function<void()> refused = {},
                 std::function<void()> recalled = {});
// The joint attack on a cell: its start when the player may start one (in an alliance, with a Shrine of War, with
// the right; and, unless `enemy` is none, against an enemy), else the popup that names the conditions that fail.
void OpenJointAttack(PlayerState& state, const Ref<KingdomLocation>& location, const Ref<AllianceHallId>& hall,
                     bool isNpc, std::optional<bool> enemy, bool hallOnslaught);

// The game's lifetime, or the eternal one while no game runs (templates loaded on their own).
const Lifetime& GameLifetime();
// "X: 12, Y: 345".
std::string LocationText(const KingdomLocation& location);

}  // namespace KingdomScreens
}  // namespace orbisk
