// AppCityHost: what the city view asks of the game, answered by the UI root of the game's interface: whether a
// screen covers the city, and the windows that taps open (the root's building windows). The button locks, the
// tutorial's ears and the sounds come through plugs, which their owners fill; unplugged, no building is locked, nobody
// hears the taps and nothing sounds.
#pragma once

#include <functional>

#include "city/scene/i_city_host.h"
#include "engine/scene/handle.h"

namespace orbisk {

class UIRoot;

class AppCityHost final : public ICityHost {
 public:
  struct Plugs {
    std::function<bool(BuildingType)> tapLocked;
    std::function<void(const std::any&)> tutorialAction;
    std::function<void(const assets::AudioItemProp&)> playSound;
  };

  explicit AppCityHost(engine::Handle<UIRoot> root, Plugs plugs = {})
      : _root(std::move(root)), _plugs(std::move(plugs)) {}

  bool IsWindowOpen() const override;
  bool IsConstructionTabCurrent() const override;
  void OpenConstruction(int placeId) override;
  void OpenBuildingInfo(BuildingType type, int placeId, bool underConstruction) override;
  bool IsBuildingTapLocked(BuildingType type) const override;
  void NotifyTutorialAction(const std::any& action) override;
  void PlaySound(const assets::AudioItemProp& sound) override;

 private:
  engine::Handle<UIRoot> _root;
  Plugs _plugs;
};

}  // namespace orbisk
