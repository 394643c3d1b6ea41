// What the kingdom map's screens share: the map's model, the shown kingdom's cell cache, the UI manager, and the
// checks of the player's alliance and city that several popups make.
#pragma once

#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

class MapContext;
class MapGridManager;
class MapKingdomManager;
class UIManager;
class UIController;

namespace KingdomScreens {

// Null while nobody is signed in.
MapContext* Map();
// The kingdom the map shows (the player's own while it shows none); null while nobody is signed in.
MapKingdomManager* CurrentKingdom();
MapGridManager* Grid();
// The object the shown kingdom's cache holds at the location; none for a free or unknown cell.
Ref<KingdomCellObjectRpc> CellObject(const KingdomLocation& location);
bool ContainsCellData(const KingdomLocation& location);

engine::Handle<UIManager> Manager();
void CloseAll();
// Whether the screen is the top of the UI manager's history.
bool IsCurrent(const UIController& controller);

bool IsMyAlliance(const Ref<AllianceId>& alliance);
bool IsMyAlliance(const Ref<AllianceInfoCropped>& alliance);
bool InAlliance();
bool IsPlayer(const Ref<UserId>& user);
bool BuildingConstructed(BuildingType type);
// The game's lifetime, or the eternal one while no game runs (templates loaded on their own).
const Lifetime& GameLifetime();
// "X: 12, Y: 345".
std::string LocationText(const KingdomLocation& location);

}  // namespace KingdomScreens
}  // namespace orbisk
