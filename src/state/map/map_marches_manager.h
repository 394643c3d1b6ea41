// MapMarchesManager: the marches one kingdom's map shows, everybody's: those the server reported for the subscribed
// area and the march pushes that followed. A reply replaces the whole set: removals are told first, then additions,
// then updates. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapMarchesManager {
 public:
  using Marches = std::vector<Ref<MarchVisualData>>;

  explicit MapMarchesManager(const Lifetime& lifetime);

  // A visible-marches reply; marches without an id are skipped.
  void Update(const Marches& marches);
  // MarchAppeared: a known march is updated instead.
  void Add(const Ref<MarchVisualData>& march);
  // MarchUpdated: an unknown march is ignored.
  void Update(const Ref<MarchVisualData>& march);
  // MarchDisappeared.
  void Remove(const Ref<MarchId>& id);
  void RemoveAll();
  Marches& GetMarches(Marches& result) const;
  Marches GetMarches() const {
    Marches result;
    return GetMarches(result);
  }
  Ref<MarchVisualData> Get(const Ref<MarchId>& id) const;
  std::size_t Count() const noexcept { return _map.size(); }

  void SubscribeOnMarchAdded(const Lifetime& lifetime, ManagerEvent<Ref<MarchVisualData>>::Handler handler);
  void SubscribeOnMarchRemoved(const Lifetime& lifetime, ManagerEvent<Ref<MarchId>>::Handler handler);
  void SubscribeOnMarchUpdated(const Lifetime& lifetime, ManagerEvent<Ref<MarchVisualData>>::Handler handler);
  void Dispose() {
    _map.clear();
    _order.clear();
  }

 private:
  ManagerEvent<Ref<MarchVisualData>> _onMarchAdded;
  ManagerEvent<Ref<MarchId>> _onMarchRemoved;
  ManagerEvent<Ref<MarchVisualData>> _onMarchUpdated;
  // Each march with the number it got when it became known; the numbers give the order, so that what is told
  // follows the server's order, and a march leaves its place without a walk over the others.
  struct Held {
    Ref<MarchVisualData> march;
    std::uint64_t place = 0;
  };
  void Insert(const Ref<MarchVisualData>& march);
  std::unordered_map<MarchId, Held> _map;
  std::map<std::uint64_t, MarchId> _order;
  std::uint64_t _nextPlace = 0;
};

}  // namespace orbisk
