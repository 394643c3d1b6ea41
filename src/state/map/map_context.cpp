/*
 * Builds the shared managers at once and the kingdom managers on demand, all under a lifetime
 * defined inside the provider's. Each kingdom gets a child lifetime in GetKingdom; ending it moves
 * the manager from the table to _retired without destroying it. Initialize and MoveToKingdom
 * record the player's place, ask for the city's cell and then fire the kingdom-change event, while
 * InvalidateKingdom fires its own event and reloads the held area. Ending the context's lifetime
 * runs Dispose.
 */
#include "state/map/map_context.h"

#include "core/errors.h"
#include "core/thread_pool_executor.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_bookmark_manager.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_march_data_provider.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_alliance_hall_manager.h"
#include "state/map/map_user_data_provider.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/map/map_war_state_manager.h"

namespace orbisk {

MapContext::MapContext(MapManager& manager, GameContextProvider& provider)
    : _mapManager(manager),
      _contextProvider(provider),
      _lifetimeDefinition(Lifetimes::Define(provider.Lifetime(), "mapContext")) {
  const auto& lifetime = _lifetimeDefinition.Lifetime();
  // Registered before the managers exist. Actions run last first, so Dispose comes after those the
  // managers register.
  lifetime.AddAction([this] { Dispose(); });
  _onKingdomChange =
      std::make_unique<ManagerEvent<>>(lifetime, "Exception while firing event MapContext->OnKingdomChange: {0}");
  _onInvalidateKingdom =
      std::make_unique<ManagerEvent<>>(lifetime, "Exception while firing event MapContext->OnInvalidateKingdom: {0}");
  if (auto* dispatcher = provider.Dispatcher()) {
    _threadPoolExecutor = std::make_unique<orbisk::ThreadPoolExecutor>(*dispatcher);
  }
  // The managers receive this context while it is still being built, so a constructor may use only
  // what is already set: UserAllianceHall(), for one, has nothing to return until the last line.
  _marchDataProvider = std::make_unique<MapMarchDataProvider>(*this);
  _userDataProvider = std::make_unique<MapUserDataProvider>(*this);
  _bookmarkManager = std::make_unique<MapBookmarkManager>(*this);
  _incomingAttackManager = std::make_unique<MapIncomingAttackManager>(*this);
  _userMarchesManager = std::make_unique<MapUserMarchesManager>(*this);
  _mapWarStateManager = std::make_unique<MapWarStateManager>(*this);
  _userAllianceHallManager = std::make_unique<MapUserAllianceHallManager>(*this);
}

MapContext::~MapContext() { _lifetimeDefinition.Terminate(); }

MapTutorial& MapContext::Tutorial() const { return _mapManager.Tutorial(); }

// The cell size is read on the first call and the converter is kept, so a later change of
// MapCellSize is not seen.
const MapConverter& MapContext::Converter() {
  if (!_converter) _converter.emplace(_contextProvider.MapCellSize());
  return *_converter;
}

MapUserManager& MapContext::User() {
  if (!_userManager) _userManager = std::make_unique<MapUserManager>(_lifetimeDefinition.Lifetime());
  return *_userManager;
}

KingdomId MapContext::CurrentKingdomId() {
  return _currentKingdom != 0 ? KingdomId(_currentKingdom) : User().KingdomId();
}

MapKingdomManager& MapContext::UserKingdom() { return GetKingdom(User().KingdomId()); }

MapKingdomManager& MapContext::GetKingdom(KingdomId id) {
  // The lookup comes before the test of the lifetime, so a kingdom still in the table can be
  // reached while the model is ending; only making a new one throws.
  if (auto found = _mapKingdoms.find(id); found != _mapKingdoms.end()) return *found->second.Manager;
  if (_lifetimeDefinition.IsTerminated()) throw InvalidOperationError("The map model has ended");
  auto definition = Lifetimes::Define(_lifetimeDefinition.Lifetime());
  // Registered before the managers are made, so that it runs after every action of theirs.
  definition.Lifetime().AddAction([this, id] {
    auto found = _mapKingdoms.find(id);
    if (found == _mapKingdoms.end()) return;
    _retired.push_back(std::move(found->second.Manager));
    _mapKingdoms.erase(found);
  });
  // The entry is stored after this constructor returns. A call to GetKingdom with the same id from
  // inside it would not find the kingdom and would start making another.
  auto manager = std::make_unique<MapKingdomManager>(*this, id, definition.Lifetime());
  auto& stored = *manager;
  _mapKingdoms.emplace(id, Bucket{std::move(definition), std::move(manager)});
  return stored;
}

void MapContext::DisposeKingdom(KingdomId id) {
  if (auto found = _mapKingdoms.find(id); found != _mapKingdoms.end()) {
    // Terminating runs the action that erases this entry together with its definition, so a copy
    // is held through the call. The iterator must not be used afterwards.
    const LifetimeDefinition definition = found->second.Definition;
    definition.Terminate();
  }
}

void MapContext::RequestCityCell(const Ref<KingdomLocation>& location) {
  // Without a connection there is nobody to ask; the view asks again when it shows the kingdom.
  if (!location || !_contextProvider.Rpc()) return;
  UserKingdom().Request().RequestCellInfo(*location);
}

void MapContext::Initialize(KingdomId id, const Ref<KingdomLocation>& location) {
  // This must come first: RequestCityCell asks through UserKingdom, which looks the kingdom up by
  // the id stored here.
  User().Set(id, location);
  RequestCityCell(location);
  _onKingdomChange->Fire();
}

void MapContext::MoveToKingdom(KingdomId id, const Ref<KingdomLocation>& location) {
  User().Move(id, location);
  RequestCityCell(location);
  _onKingdomChange->Fire();
}

void MapContext::InvalidateKingdom() {
  // Taken before the listeners run, since the view's own answer is to forget the area.
  std::optional<KingdomArea> held;
  // IsLoaded is tested first because CurrentKingdom would otherwise make the kingdom. It is tested
  // again after the event, since a listener may have disposed of the kingdom or switched to
  // another.
  if (IsLoaded(CurrentKingdomId())) held = CurrentKingdom().Grid().SubscribeArea();
  _onInvalidateKingdom->Fire();
  if (held && IsLoaded(CurrentKingdomId())) CurrentKingdom().Refresh(*held);
}

void MapContext::SubscribeInvalidateKingdom(const orbisk::Lifetime& lifetime, std::function<void()> action) {
  _onInvalidateKingdom->Subscribe(lifetime, std::move(action));
}

void MapContext::SubscribeKingdomChange(const orbisk::Lifetime& lifetime, std::function<void()> action) {
  _onKingdomChange->Subscribe(lifetime, std::move(action));
}

void MapContext::Dispose() {
  // Called directly, this runs the lifetime's action, which enters Dispose again and relies on a
  // repeated Terminate having no effect. The inner pass retires the managers and the outer one
  // then finds the table empty.
  _lifetimeDefinition.Terminate();
  if (_userManager) _userManager->Dispose();
  for (auto& [id, bucket] : _mapKingdoms) _retired.push_back(std::move(bucket.Manager));
  _mapKingdoms.clear();
}

}  // namespace orbisk
