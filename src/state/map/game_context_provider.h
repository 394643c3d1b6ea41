// GameContextProvider: everything the map model needs from the rest of the game, and the map's constants, behind one
// object given to the MapManager. The map model reaches the game through nothing else, so it can run over other
// services (tests, tools) as well.
#pragma once

#include <cstdint>
#include <functional>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "game/game.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/local_ticks.h"

namespace orbisk {

namespace assets {
class IResourcePathProvider;
}
class ActionServiceClient;
class GameGUIProvider;
class GameSettingsProvider;
class LocalizationProvider;
class MapBackgroundProvider;
class MapDecorProvider;
class MapLockCellProvider;
class MapPopupProvider;
class PlayerState;
class TimerManager;

class GameConnectionProvider {
 public:
  virtual ~GameConnectionProvider() = default;
  virtual bool Connected() const = 0;
  // The connection came up, or went down, until `lifetime` ends; nothing fires where there is no connection.
  virtual void SubscribeOnConnect(const Lifetime&, std::function<void()>) {}
  virtual void SubscribeOnClose(const Lifetime&, std::function<void()>) {}
};

class GameStateProvider {
 public:
  virtual ~GameStateProvider() = default;
  // The state shown (the city, the kingdom, the kingdoms' map); None where nothing switches states.
  virtual GameState CurrentState() const { return GameState::None; }
  // Whether the player's state has been filled from the login snapshot.
  virtual bool Initialized() const = 0;
  virtual void SubscribeOnInitialized(const Lifetime& lifetime, std::function<void()> action) = 0;
  // Switches to the state; nothing where nothing switches states.
  virtual void SwitchState(GameState) {}
};

// The providers of the map's view: its data files, the kingdom's windows, settings and texts, and where its art is
// found. The view is built above the map's model, so its maker hands them to the provider, which hands them out.
struct MapViewProviders {
  MapDecorProvider* Decor = nullptr;
  MapLockCellProvider* LockCells = nullptr;
  const MapBackgroundProvider* Backgrounds = nullptr;
  MapPopupProvider* Popups = nullptr;
  GameGUIProvider* Gui = nullptr;
  GameSettingsProvider* Settings = nullptr;
  orbisk::LocalizationProvider* Localization = nullptr;
  // Where the bundles' art is found by name.
  assets::IResourcePathProvider* ResourcePaths = nullptr;
};

class GameContextProvider {
 public:
  virtual ~GameContextProvider() = default;

  // The request client of the current connection; none while there is none (the model then sends nothing).
  virtual ActionServiceClient* Rpc() const = 0;
  // The lifetime the whole map model lives on.
  virtual const orbisk::Lifetime& Lifetime() const = 0;
  // A new value on every read.
  virtual orbisk::MapSize MapSize() const = 0;
  virtual float MapCellSize() const = 0;
  // The main thread's dispatcher, for results of work done off it; none makes that work run inline.
  virtual IDispatcher* Dispatcher() const = 0;
  // How often a moving camera may ask for a new area, in milliseconds.
  virtual std::int32_t MoveRequestDelay() const = 0;
  // The size of the area asked for around the camera; a new value on every read.
  virtual orbisk::MapSize MapSubscribeArea() const = 0;
  virtual GameConnectionProvider& ConnectionProvider() = 0;
  virtual GameStateProvider& StateProvider() = 0;
  virtual bool GameIsPreloading() const = 0;
  // The game's server timers; none where there are none.
  virtual TimerManager* Timers() const = 0;
  // The server-aligned game clock.
  virtual LocalTicks Now() const = 0;
  // The signed-in player's state, read live.
  virtual const PlayerState& State() const = 0;
  // The city has been moved on the map (the teleport sound plays).
  virtual void CityTeleported() = 0;
  // Whether one of the game's tutorials is running.
  virtual bool TutorialInProgress() const = 0;

  // The view's providers, none until the view's maker has handed them over (UseViewProviders); without one the view
  // goes without that part.
  virtual MapDecorProvider* DecorProvider() const { return _view.Decor; }
  virtual const MapBackgroundProvider* BackgroundProvider() const { return _view.Backgrounds; }
  virtual MapLockCellProvider* LockCellProvider() const { return _view.LockCells; }
  virtual MapPopupProvider* PopupProvider() const { return _view.Popups; }
  virtual GameGUIProvider* GuiProvider() const { return _view.Gui; }
  virtual GameSettingsProvider* SettingsProvider() const { return _view.Settings; }
  virtual orbisk::LocalizationProvider* LocalizationProvider() const { return _view.Localization; }
  virtual assets::IResourcePathProvider* ResourcePathProvider() const { return _view.ResourcePaths; }
  // Whether the map's interface template is loaded with its view.
  virtual bool NeedLoadUI() const { return true; }
  void UseViewProviders(const MapViewProviders& providers) { _view = providers; }

 private:
  MapViewProviders _view;
};

}  // namespace orbisk
