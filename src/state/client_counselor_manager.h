// ClientCounselorManager: the city's adviser. It is switched on once no tutorial runs, and on demand works out what
// the player could usefully do now (join an alliance, build, research, march, hunt, spend skill points, train, raise
// beasts, fuse, craft, insert gems, take part in a ladder) from the other managers and the game data. It sends no
// requests and takes no pushes. Listeners are plain signal subscriptions for the caller's lifetime.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/enum_names.h"
#include "core/signal.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"

namespace orbisk {

class ClientBoostsBag;
class ClientCityManager;
class ClientInventory;
class ClientResearchManager;
class EventsCalendarManager;
class GameDataStorage;
class UserArmyManager;

enum class CounselorTaskKind : std::int32_t {
  Alliance = 0,
  Build = 1,
  Research = 2,
  March = 3,
  Monster = 4,
  HeroSkills = 5,
  Train = 6,
  Beast = 7,
  FuseMaterials = 8,
  Craft = 9,
  FuseGems = 10,
  GemsInsert = 11,
  Ladder = 12,
};
ORBISK_ENUM_NAMES(CounselorTaskKind, Alliance, Build, Research, March, Monster, HeroSkills, Train, Beast, FuseMaterials,
                  Craft, FuseGems, GemsInsert, Ladder)

enum class CounselorState : std::int32_t { Disables = 0, Enabled = 1 };
ORBISK_ENUM_NAMES(CounselorState, Disables, Enabled)

class ClientCounselorManager final : public AClientManager {
 public:
  // What the advice reads; the managers must live as long as this one. Each function may be empty: no tutorial
  // runs, no alliance, no marches, no equipment.
  struct Sources {
    const ClientInventory& Inventory;
    const ClientCityManager& City;
    const UserArmyManager& Army;
    const ClientResearchManager& Research;
    const ClientBoostsBag& Boosts;
    const EventsCalendarManager& Calendar;
    std::function<const GameDataStorage*()> Data;
    std::function<bool()> HasAlliance;
    std::function<int()> OwnMarches;
    std::function<std::vector<Ref<EquipmentItem>>()> Equipment;
    std::function<bool()> TutorialInProgress;
    std::function<void(const Lifetime&, std::function<void()>)> ListenTutorialFinished;
  };

  ClientCounselorManager(const Lifetime& lifetime, Sources sources);

  // On when no tutorial runs, else off until the tutorial finishes; then fills the list and ends a frame later.
  engine::Routine Initialize() override;

  CounselorState CurrentState() const noexcept { return _state; }
  // Computed anew at each read, in ascending kind order.
  const std::vector<CounselorTaskKind>& ActiveTasksList();
  // Re-evaluates one kind in the held list and tells the list's listeners.
  void UpdateTaskKind(CounselorTaskKind kind);
  // Whether that advice holds now; never for a value outside the enum.
  bool IsAvailable(CounselorTaskKind kind) const;

  void ListernOnCounselorStateChanged(const Lifetime& lifetime, std::function<void(const CounselorState&)> handler);
  void ListernOnTasksListChanged(const Lifetime& lifetime, std::function<void()> handler);

 private:
  void SetState(CounselorState state);
  void FillTasksList();
  std::uint64_t Boost(BoostKind kind) const;
  std::uint64_t Count(const Ref<InventoryItem>& item) const { return item ? item->Count : 0; }
  bool CanBuild(const GameDataStorage& data) const;
  bool CanResearch(const GameDataStorage& data) const;
  bool HasFreeMarch() const;
  bool CanRaiseBeasts(const GameDataStorage& data) const;
  bool CanCraft(const GameDataStorage& data) const;
  bool CanInsertGems(const GameDataStorage& data) const;
  bool Tech101Learned() const;

  Sources _sources;
  std::vector<CounselorTaskKind> _tasks;
  Signal<> _tasksListChanged;
  Signal<CounselorState> _stateChanged;
  CounselorState _state = CounselorState::Disables;
};

}  // namespace orbisk
