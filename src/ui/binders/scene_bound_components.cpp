/*
 * Drives a graphic's alpha from the enabled state of its component, and the visibility of a set of
 * objects from a toggle. The toggle component gathers its targets in OnCreated, and OnToggleChange
 * then copies the toggle's state to them, first from OnStart and later as an action.
 */
#include "ui/binders/scene_bound_components.h"

#include "engine/templates/component_members.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

void ChangeGraphicAlphaOnObjectActivation::Describe(engine::Members<ChangeGraphicAlphaOnObjectActivation>& members) {
  members.Field("widget", &ChangeGraphicAlphaOnObjectActivation::widget)
      .Property("onActive", &ChangeGraphicAlphaOnObjectActivation::onActive)
      .Property("onInactive", &ChangeGraphicAlphaOnObjectActivation::onInactive);
}

void ChangeGraphicAlphaOnObjectActivation::SetAlpha(float alpha) {
  // Red, green and blue are read back from the graphic, so a colour set elsewhere survives and
  // only its alpha is replaced.
  if (widget) widget->SetColor(widget->GetColor().WithAlpha(alpha));
}

void ChangeGraphicAlphaOnObjectActivation::OnEnabled() { SetAlpha(onActive); }

void ChangeGraphicAlphaOnObjectActivation::OnDisabled() { SetAlpha(onInactive); }

void BindObjectsToToggle::Describe(engine::Members<BindObjectsToToggle>& members) {
  members.Field("targetToggle", &BindObjectsToToggle::targetToggle)
      .Action("OnToggleChange", &BindObjectsToToggle::OnToggleChange);
}

void BindObjectsToToggle::OnCreated() {
  targetToggle = OwnElement(*this, targetToggle);
  _targets = BinderCase::Of(*this);
}

void BindObjectsToToggle::OnToggleChange() {
  // Without a toggle the targets keep the state they had; they are not hidden.
  if (!targetToggle) return;
  for (const auto& entry : _targets) {
    if (entry && entry->target) entry->target->SetActive(targetToggle->IsOn());
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ChangeGraphicAlphaOnObjectActivation)
ORBISK_REGISTER_COMPONENT(orbisk::BindObjectsToToggle)
