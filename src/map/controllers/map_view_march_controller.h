// MapViewMarchController: one march container for every march the viewed kingdom's model knows, following its
// added, updated and removed signals, and telling the other controllers which containers it added, updated and
// removed. An update refills its container unless the container already shows the march as it is. A hero march
// that ends on a monster is not taken away: it stays, fighting, and the monster fights back, until a march of the
// same id comes again (that addition stops the monster's fight). Containers come from a pool shared across
// showings.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/pool_factory.h"
#include "core/signal.h"
#include "map/view/map_view_controller.h"
#include "map/view/map_view_marches.h"

namespace orbisk {

class MapViewMarchController : public MapViewController {
 public:
  using Container = std::shared_ptr<MapViewMarchContainer>;
  static PoolFactory<Container>& PoolFactory();

  // Null when the march is not shown.
  MapViewMarchContainer* Get(const MarchId& id) const;
  std::vector<Container> Marches() const;
  std::size_t Count() const noexcept { return _map.size(); }

  void SubscribeOnAdded(const Lifetime& lifetime, std::function<void(const Container&)> listener);
  void SubscribeOnRemove(const Lifetime& lifetime, std::function<void(const Container&)> listener);
  void SubscribeOnUpdate(const Lifetime& lifetime, std::function<void(const Container&)> listener);

 protected:
  void Preinitialize() override;
  void Initialize() override;
  void OnDispose() override;

 private:
  void Loaded();
  void Add(const Ref<MarchVisualData>& data);
  void Updated(const Ref<MarchVisualData>& data);
  void Removed(const Ref<MarchId>& id);
  void Remove(const MarchId& id);
  bool MonsterAt(MapPoint point) const;

  std::unordered_map<MarchId, Container> _map;
  std::optional<Signal<Container>> _onAdded, _onRemove, _onUpdate;
};

}  // namespace orbisk
