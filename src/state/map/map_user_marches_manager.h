// MapUserMarchesManager: the player's own marches in any kingdom, with their state and timer. Their timers are
// registered with the game's timer table so that timer widgets can show and speed them up. The table changes only
// by the snapshot and the MarchStatusChanged push; the start and recall requests hand their acknowledgement to the
// caller and change nothing here. Main thread only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapContext;

class MapUserMarchesManager {
 public:
  using Marches = std::vector<Ref<MarchInfo>>;
  using AckTask = std::shared_ptr<IPromiseTask<Ref<BoolAck>>>;

  explicit MapUserMarchesManager(MapContext& context);

  void Update(const Marches& marches);
  // A march that returned leaves; a status whose timer ends as it starts is ignored.
  void Update(const Ref<MarchInfo>& info);
  void SubscribeOnChanged(const Lifetime& lifetime, ManagerEvent<Ref<MarchInfo>>::Handler handler);

  std::size_t Count() const noexcept { return _map.size(); }
  bool Any() const noexcept { return !_map.empty(); }
  bool IsEmpty() const noexcept { return _map.empty(); }
  int MarchesCount() const;
  int GarrisonsCount() const;
  int ReinforcingCount() const;
  int SatelliteSiegesCount() const;
  int ResourceMarchesCount() const;
  // The marches the player may still send; negative when over the limit.
  std::int64_t AvailableMarchesCount() const;
  Ref<MarchInfo> GetMarchInfo(const Ref<MarchId>& id) const;
  Ref<MarchInfo> GetMarchInfoAt(const KingdomLocation& location) const;
  Ref<MarchInfo> GetPlayerMarchToLocation(const KingdomLocation& location) const;
  Ref<MarchVisualData> GetEngagedMarchAt(const KingdomLocation& location) const;
  // With `all`, only marches of the player's own count.
  Ref<MarchInfo> GetMarchWithTimer(const TimerId& timer, bool all) const;
  bool IsPlayerMarch(const Ref<MarchId>& id) const;
  Marches& GetList(Marches& result) const;
  Marches GetList() const {
    Marches result;
    return GetList(result);
  }

  // InvalidOperationError without a connection.
  AckTask StartMarch(MarchKind kind, const Ref<ArmyState>& army, const Ref<KingdomLocation>& destination, bool withHero,
                     const Ref<AllianceHallId>& hall);
  AckTask StartReinfocementMarsh(const Ref<ArmyState>& army, const Ref<KingdomLocation>& destination, bool withHero,
                                 const Ref<MarchTargetId>& target);
  AckTask AttackMonster(const Ref<KingdomLocation>& destination, HeroAttackType attackType);
  AckTask StartTradeConvoyMarch(const Ref<StartTradeConvoyRequest>& request);
  AckTask StartAHTradeConvoyMarch(const Ref<AllianceHallId>& hall, const Ref<UserId>& receiver,
                                  const Ref<LootBag>& resources);
  AckTask RecallMarch(const Ref<MarchId>& id);

 private:
  template <class Predicate>
  int CountIf(Predicate predicate) const;
  AckTask Logged(AckTask task, const char* message);

  MapContext& _context;
  std::unordered_map<MarchId, Ref<MarchInfo>> _map;
  // The order the marches became known in, which lookups and lists follow.
  std::vector<MarchId> _order;
  ManagerEvent<Ref<MarchInfo>> _onChaged;
};

}  // namespace orbisk
