// ClientBoostersManager: the booster cards now running, at most one per boost kind; a card's kind is that of its
// booster in the game data. A card without a timer ends its kind's booster. Listeners are guarded one by one.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class GameDataStorage;

class ClientBoostersManager {
 public:
  using DataSource = std::function<const GameDataStorage*()>;
  // The running server timer of that id, or empty.
  using TimerLookup = std::function<Ref<TimerInfo>(const Ref<TimerId>&)>;
  using CardMap = OrderedMap<BoostKind, Ref<ActiveBoosterCardData>>;

  ClientBoostersManager(const Lifetime& lifetime, DataSource data, TimerLookup timers);

  // Replaces every card; a later card of a kind wins. Fires nothing.
  void SetState(const std::vector<Ref<ActiveBoosterCardData>>& cards);
  // The push BoosterStateChanged. KeyNotFoundError for a booster the game data does not hold.
  void ApplyBoosterStateChanged(const Ref<ActiveBoosterCardData>& card);
  void SubscribeMarkerChanged(const Lifetime& lifetime, std::function<void(const Ref<ActiveBoosterCardData>&)> handler);
  // Registrations still listening; a screen that subscribes once per showing keeps it steady.
  std::size_t MarkerListenerCount() const noexcept { return _changed.Count(); }

  Ref<ActiveBoosterCardData> GetActiveBooster(BoostKind kind) const;
  const CardMap& GetActiveBoosters() const noexcept { return _cards; }
  // The card whose timer finishes first; of equal times the first in the map's order. Cards whose timer is not
  // running are passed over.
  Ref<ActiveBoosterCardData> GetMinActiveTimerBoost() const;
  Ref<TimerInfo> GetMinActiveTimer() const;

 private:
  BoostKind KindOf(const ActiveBoosterCardData& card) const;

  DataSource _data;
  TimerLookup _timers;
  CardMap _cards;
  ManagerEvent<Ref<ActiveBoosterCardData>> _changed;
};

}  // namespace orbisk
