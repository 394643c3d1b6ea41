/*
 * Applies the safe anchors to scene rectangles on creation: one component fits a panel inside
 * them, the other lays two strips over what remains above and below. Neither touches any anchors
 * where FitsHere is false.
 */
#include "ui/fades/ui_safe_area.h"

#include "engine/templates/component_members.h"
#include "ui/fades/safe_area_helper.h"

namespace orbisk {
namespace {

// Empty handles and objects without a rectangle are passed over. Only the anchors are set here.
void Anchor(const engine::Handle<engine::SceneObject>& object, Vector2 min, Vector2 max) {
  if (!object || !object->IsRect()) return;
  object->Transform().SetAnchorMin(min);
  object->Transform().SetAnchorMax(max);
}

}  // namespace

void UISafeArea::Describe(engine::Members<UISafeArea>& members) { members.Field("panel", &UISafeArea::panel); }

void UISafeArea::OnCreated() {
  if (!SafeAreaHelper::FitsHere()) return;
  auto anchors = SafeAreaHelper::GetSafeAnchors();
  Anchor(panel ? panel : Object().Self(), anchors.min, anchors.max);
}

void UIDeadZoneView::Describe(engine::Members<UIDeadZoneView>& members) {
  members.Field("top", &UIDeadZoneView::top).Field("bot", &UIDeadZoneView::bot);
}

void UIDeadZoneView::OnCreated() {
  for (const auto& strip : {top, bot})
    if (strip) strip->SetActive(true);
  if (!SafeAreaHelper::FitsHere()) {
    Object().SetActive(false);
    return;
  }
  auto anchors = SafeAreaHelper::GetSafeAnchors();
  // With safe anchors from 0.05 to 0.95 in height, the top strip spans 0.95 to 1 and the bottom
  // one 0 to 0.05, both over the full width, whatever the side insets are.
  Anchor(top, {0, anchors.max.y}, {1, 1});
  Anchor(bot, {0, 0}, {1, anchors.min.y});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UISafeArea)
ORBISK_REGISTER_COMPONENT(orbisk::UIDeadZoneView)
