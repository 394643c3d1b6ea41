// BuildTabItem: one building of the construction menu. The construction tab sets the tap handler; its tutorial marks
// entries inactive and finds them by their building type.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class BuildTabItem : public BindableBehaviour, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<BuildTabItem>& members);

  // Marks the entry active again.
  void Initialize(BuildingType building);
  void SelectBuildindClick();
  void SetItemActive(bool active);
  // The building type, by which tutorial steps find the entry.
  std::any GetTutorialValue() const override { return _building; }

  BuildingType Building() const noexcept { return _building; }
  IconPreloader::Sprite BuildingIcon() const;
  std::string BuildingName() const;
  std::string BuildingDesc() const;
  bool ItemIsActive() const noexcept { return _isActive; }

  std::function<void(BuildingType)> onButtonclick;

 private:
  BuildingType _building{};
  bool _isActive = true;
};

}  // namespace orbisk
