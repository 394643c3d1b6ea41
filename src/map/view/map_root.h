// MapRoot: the root of the kingdom state's scene. Its map view manager lives as long as the component (within the
// game's lifetime given in its services) and is attached to the model's view front. Each time the root becomes
// active it waits two frames and shows the player's kingdom; when it goes inactive it unloads the view.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "map/view/map_view_services.h"
#include "ui/root_base.h"

namespace orbisk {

class MapViewManager;

class MapRoot : public RootBase {
 public:
  struct Services {
    Lifetime lifetime;
    MapViewServices view;
  };

  explicit MapRoot(Services services);
  ~MapRoot() override;

  // Null before the root's object was first active.
  MapViewManager* ViewManager() const { return _manager.get(); }
  // The roots that have a view manager, oldest first, until each is freed (they are of the one stage there is):
  // asked for every frame, which a search of the whole stage would make slow on a crowded map.
  static const std::vector<MapRoot*>& WithViews();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  Services _services;
  std::optional<LifetimeDefinition> _lifetime;
  std::unique_ptr<MapViewManager> _manager;
  bool _listed = false;
};

}  // namespace orbisk
