// MapContext: the model of the world map for as long as the player is signed in: the player's place on the map, a
// manager per kingdom looked at, the player's own marches, incoming attacks, bookmarks, war state and alliance halls,
// the cell/world converter and the executor that decodes areas off the main thread. Everything lives on the lifetime
// "mapContext" inside the provider's; ending that ends the model.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "gamedata/geometry/map_converter.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/map/kingdom_id.h"

namespace orbisk {

class GameContextProvider;
class MapManager;
class MapKingdomManager;
class MapUserManager;
class MapUserDataProvider;
class MapMarchDataProvider;
class MapBookmarkManager;
class MapIncomingAttackManager;
class MapUserMarchesManager;
class MapWarStateManager;
class MapUserAllianceHallManager;
class MapTutorial;
class ThreadPoolExecutor;

class MapContext {
 public:
  MapContext(MapManager& manager, GameContextProvider& provider);
  ~MapContext();
  MapContext(const MapContext&) = delete;
  MapContext& operator=(const MapContext&) = delete;

  const orbisk::Lifetime& Lifetime() const noexcept { return _lifetimeDefinition.Lifetime(); }
  GameContextProvider& GameProvider() const noexcept { return _contextProvider; }
  // None where there is no dispatcher to bring results back to the main thread; areas are then decoded inline.
  orbisk::ThreadPoolExecutor* ThreadPoolExecutor() const noexcept { return _threadPoolExecutor.get(); }
  const MapConverter& Converter();
  MapUserManager& User();
  MapUserDataProvider& UserData() const noexcept { return *_userDataProvider; }
  MapMarchDataProvider& MarchData() const noexcept { return *_marchDataProvider; }
  MapBookmarkManager& Bookmark() const noexcept { return *_bookmarkManager; }
  MapIncomingAttackManager& IncomingAttack() const noexcept { return *_incomingAttackManager; }
  MapUserMarchesManager& UserMarches() const noexcept { return *_userMarchesManager; }
  MapWarStateManager& MapWarManager() const noexcept { return *_mapWarStateManager; }
  MapUserAllianceHallManager& UserAllianceHall() const noexcept { return *_userAllianceHallManager; }
  MapTutorial& Tutorial() const;

  // The kingdom the map's view shows, or the player's own while it shows none.
  KingdomId CurrentKingdomId();
  // The view writes the kingdom it loads, and 0 when it unloads.
  void SetCurrentKingdomId(KingdomId id) noexcept { _currentKingdom = id.Id; }
  MapKingdomManager& CurrentKingdom() { return GetKingdom(CurrentKingdomId()); }
  MapKingdomManager& UserKingdom();
  // Made on first use. InvalidOperationError once the model has ended.
  MapKingdomManager& GetKingdom(KingdomId id);
  bool IsLoaded(KingdomId id) const { return _mapKingdoms.contains(id); }
  void DisposeKingdom(KingdomId id);

  // The player's kingdom and city from the login snapshot; no moved signal.
  void Initialize(KingdomId id, const Ref<KingdomLocation>& location);
  void MoveToKingdom(KingdomId id, const Ref<KingdomLocation>& location);
  // The server has said that the map the client holds is stale: listeners hear it, and the area the current
  // kingdom holds is asked for again at once, whether or not the camera moves.
  void InvalidateKingdom();
  void SubscribeInvalidateKingdom(const orbisk::Lifetime& lifetime, std::function<void()> action);
  void SubscribeKingdomChange(const orbisk::Lifetime& lifetime, std::function<void()> action);
  void Dispose();

 private:
  struct Bucket {
    LifetimeDefinition Definition;
    std::unique_ptr<MapKingdomManager> Manager;
  };
  void RequestCityCell(const Ref<KingdomLocation>& location);

  MapManager& _mapManager;
  GameContextProvider& _contextProvider;
  std::unordered_map<KingdomId, Bucket> _mapKingdoms;
  // Managers of ended kingdoms, kept until the model goes, since their lifetime's last actions may still reach them.
  std::vector<std::unique_ptr<MapKingdomManager>> _retired;
  LifetimeDefinition _lifetimeDefinition;
  std::unique_ptr<orbisk::ThreadPoolExecutor> _threadPoolExecutor;
  std::unique_ptr<MapUserManager> _userManager;
  std::unique_ptr<MapMarchDataProvider> _marchDataProvider;
  std::unique_ptr<MapUserDataProvider> _userDataProvider;
  std::unique_ptr<MapBookmarkManager> _bookmarkManager;
  std::unique_ptr<MapIncomingAttackManager> _incomingAttackManager;
  std::unique_ptr<MapUserMarchesManager> _userMarchesManager;
  std::unique_ptr<MapWarStateManager> _mapWarStateManager;
  std::unique_ptr<MapUserAllianceHallManager> _userAllianceHallManager;
  std::unique_ptr<ManagerEvent<>> _onKingdomChange;
  std::unique_ptr<ManagerEvent<>> _onInvalidateKingdom;
  std::optional<MapConverter> _converter;
  std::int32_t _currentKingdom = 0;
};

}  // namespace orbisk
