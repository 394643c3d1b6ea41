// Opening the watchtower's search of the kingdom map: on the kind of object last searched for, or on a given kind.
// The search's filters last for as long as the program runs; the search itself belongs to the watchtower's window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// The kinds of object the watchtower finds; the list shown to the player is in this order.
enum class ELocationType : std::int32_t {
  Town = 0,
  Farmlands,
  GoldFields,
  IronDeposits,
  SilverAltar,
  HewersCamp,
  LumberjacksShed,
  Invader,
  InvadersLair,
  Ruins,
  Satellite,
  RuinResource,
};
ORBISK_ENUM_NAMES(ELocationType, Town, Farmlands, GoldFields, IronDeposits, SilverAltar, HewersCamp, LumberjacksShed,
                  Invader, InvadersLair, Ruins, Satellite, RuinResource)
inline constexpr int kLocationTypeCount = 12;

// What the server is asked for, per kind.
struct LocationTypeQuery {
  KingdomCellObjectType objectType = KingdomCellObjectType::EmptyKingdomCell;
  KingdomCellGeneratorType generatorKind = KingdomCellGeneratorType::EmptyGenerator;
  bool monsterHideout = false;
};
LocationTypeQuery QueryOf(ELocationType type);

// The search's state kept between openings of the window.
struct WatchtowerSearchState {
  int selectedTypeIndex = 0;
  int selectedLevelIndex = 0;
  std::uint32_t totalFoundCount = 0;
  std::uint32_t pageCount = 0;
  std::uint32_t pageLoadedCount = 0;
  // The player's city when the search was last opened.
  std::optional<KingdomLocation> myCoordinates;

  static WatchtowerSearchState& Current();
};

namespace WatchtowerNavigation {

// Opens the search with the watchtower's city cell as the window's record. While the player has no watchtower it
// shows the quest that builds one instead, and gives false. A new kind, or a city that has moved since, starts the
// search afresh on all levels. The watchtower's screens install the opener when the program starts; until then
// nothing opens.
bool Open(std::optional<ELocationType> filter = std::nullopt);
using Opener = std::function<bool(std::optional<ELocationType>)>;
void InstallOpener(Opener opener);

}  // namespace WatchtowerNavigation
}  // namespace orbisk
