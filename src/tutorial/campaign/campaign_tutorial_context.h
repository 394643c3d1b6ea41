// CampaignTutorialContext: what the campaign tutorial's steps reach: the player's state, the tutorial's manager
// (progress, city controller, UI), the overlays, the timers, the routines and the game's state switch. The steps'
// maker holds it for as long as the steps may run.
#pragma once

#include <functional>

#include "protocol/forward.h"
#include "state/rpc_source.h"

namespace orbisk {

namespace engine {
class IRoutineProvider;
}
class GameDataStorage;
class IStateSwitcher;
class ITutorialOverlays;
class MapViewManager;
class PlayerState;
class TimerManager;
class TutorialManager;
class UIManager;

struct CampaignTutorialContext {
  std::function<PlayerState*()> State;
  RpcSource Rpc;
  std::function<TutorialManager*()> Tutorial;
  ITutorialOverlays& Overlays;
  engine::IRoutineProvider& Routines;
  std::function<TimerManager*()> Timers;
  std::function<const GameDataStorage*()> Data;
  // None where the game has no states to switch (tests).
  std::function<IStateSwitcher*()> States;
  std::function<bool()> IsPC;
  // The kingdom map's view; none while the map is not up.
  std::function<MapViewManager*()> MapView;
  // Opens the popup of the map object at a cell.
  std::function<void(const KingdomLocation&)> OpenMapObject;

  // The UI manager while one is up.
  UIManager* Ui() const;
};

}  // namespace orbisk
