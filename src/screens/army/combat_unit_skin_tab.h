// CombatUnitSkinTab: the large picture of one troop type under its name, the one tab of its window.
#pragma once

#include <any>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class CombatUnitSkinTab : public Tab {
 public:
  static void Describe(engine::Members<CombatUnitSkinTab>& members);

  static bool Open(const CombatUnitType& unitType);

  IconPreloader::Sprite CombatUnitSkin() const;
  std::string UnitName() const;

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  Ref<CombatUnitType> _unitType;
};

}  // namespace orbisk
