// VFXSwitcher: shows its object exactly while the graphics setting of its type (effects, water, shadows,
// animations) is on, following changes of the settings.
#pragma once

#include <optional>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

enum class VfxType { None, Effect, Water, Shadows, Animations };
ORBISK_ENUM_NAMES(VfxType, None, Effect, Water, Shadows, Animations)

class VFXSwitcher : public engine::Component {
 public:
  static void Describe(engine::Members<VFXSwitcher>& members);
  VfxType vfxType = VfxType::None;

  void Rebind();

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  std::optional<LifetimeDefinition> _lifetimeDefinition;
};

}  // namespace orbisk
