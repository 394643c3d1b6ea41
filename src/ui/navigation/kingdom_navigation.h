// Opening the kingdom map's popups. A tap on a cell of the map hands its location, and the object the shown
// kingdom's cache holds there (none for a free or unknown cell), to OpenMapObject, which picks the popup by the
// object's type. The kingdom screens install the opener when they load; until then nothing opens.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <variant>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/screen_ids.h"

namespace orbisk {

// The screen a cell opens: a popup with its record, or a window's tab with its record.
struct MapObjectScreen {
  struct Tab {
    WindowId window;
    size_t index = 0;
  };
  std::variant<PopupId, Tab> screen;
  // A KingdomLocation for every popup but the alliance hall's, which takes the hall's AllianceHallId.
  std::any data;
};

namespace KingdomNavigation {

// The screen for `object` standing on `location`; none for a type above the known ones. `pcBuild` opens the
// monster in its window rather than a popup.
std::optional<MapObjectScreen> ScreenFor(const KingdomLocation& location, const KingdomCellObjectRpc* object,
                                         bool pcBuild);

// What the map's tap calls: the kingdom screens read the cell of the kingdom shown and open its screen.
using MapObjectOpener = std::function<void(const KingdomLocation&)>;
void InstallMapObjectOpener(MapObjectOpener opener);
// False while no opener is installed.
bool OpenMapObject(const KingdomLocation& location);

}  // namespace KingdomNavigation
}  // namespace orbisk

namespace orbisk {

// The record of the go-to-coordinates confirmation: the cell, and what a confirmation runs.
struct GoToCoordinatesConfirmData {
  Ref<KingdomLocation> location;
  std::function<void()> successCallback;
};

}  // namespace orbisk

namespace orbisk {

// The record of the joint attack's start popup (OnslaughtBeginPopup): the target's cell, the hall aimed at (none
// for a city or a cell) and whether the target is an NPC citadel.
struct OnslaughtBeginData {
  Ref<KingdomLocation> location;
  Ref<AllianceHallId> hallId;
  bool isNpc = false;
};

// The record of the popup that says why a joint attack cannot start (CantOnslaughtPopup): each condition as a flag.
struct CantOnslaughtData {
  bool enemyInAlliance = true;
  bool haveShrineOfWar = false;
  bool youInAlliance = false;
  bool hasRights = false;
  bool isAllianceHallOnslaught = false;
};

}  // namespace orbisk
