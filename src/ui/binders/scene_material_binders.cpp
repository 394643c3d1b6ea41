/*
 * Carries canvas state over to a world sprite. Sorting is copied at creation and on enabling,
 * while alpha is polled at each update and written when it differs from the last one seen. In
 * OnCreated both components keep the references already set and look up the empty ones, the sprite
 * on their own object and the canvas or group with inactive parents included. If either reference
 * stays empty, nothing is written.
 */
#include "ui/binders/scene_material_binders.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void RendererSortingLayerBinder::Describe(engine::Members<RendererSortingLayerBinder>& members) {
  members.Property("setParentCanvas", &RendererSortingLayerBinder::setParentCanvas)
      .Field("parentCanvas", &RendererSortingLayerBinder::parentCanvas)
      .Field("mesh", &RendererSortingLayerBinder::mesh);
}

void RendererSortingLayerBinder::OnCreated() {
  if (!mesh) mesh = GetComponent<engine::WorldSprite>();
  if (!parentCanvas) parentCanvas = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  Apply();
}

// Picks up a canvas whose layer or order changed since the last copy; there is no polling, so a
// change made while enabled waits for the next enabling.
void RendererSortingLayerBinder::OnEnabled() { Apply(); }

void RendererSortingLayerBinder::Apply() {
  if (!mesh || !parentCanvas) return;
  mesh->SetLayer(static_cast<int>(parentCanvas->GetSortingLayer()));
  mesh->SetOrder(parentCanvas->SortingOrder());
}

void CanvasGroupAlfaToMaterialBinder::Describe(engine::Members<CanvasGroupAlfaToMaterialBinder>& members) {
  members.Property("alphaPropertyName", &CanvasGroupAlfaToMaterialBinder::alphaPropertyName)
      .Property("setCanvasGroup", &CanvasGroupAlfaToMaterialBinder::setCanvasGroup)
      .Field("canvasGroup", &CanvasGroupAlfaToMaterialBinder::canvasGroup)
      .Field("mesh", &CanvasGroupAlfaToMaterialBinder::mesh);
}

void CanvasGroupAlfaToMaterialBinder::OnCreated() {
  // Each world sprite holds a material of its own, so the fade reaches no other sprite.
  if (!mesh) mesh = GetComponent<engine::WorldSprite>();
  if (!canvasGroup) canvasGroup = GetComponentInParent<engine::ui::CanvasGroup>(engine::Inactive::Include);
  _previousAlpha = 0;
}

void CanvasGroupAlfaToMaterialBinder::OnUpdate() {
  if (!mesh || !canvasGroup || alphaPropertyName.empty()) return;
  const float alpha = canvasGroup->Alpha();
  // Exact comparison is enough, as the stored number is a copy of an earlier reading; it spares
  // the material an edit while the alpha stands still.
  if (alpha == _previousAlpha) return;
  _previousAlpha = alpha;
  engine::Color colour = mesh->GetMaterial().Tint();
  // The alpha is replaced, not multiplied, so successive fades do not compound: 0.5 followed by
  // 0.25 ends at 0.25, not at 0.125.
  colour.a = alpha;
  mesh->EditMaterial().Set(alphaPropertyName, colour);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RendererSortingLayerBinder)
ORBISK_REGISTER_COMPONENT(orbisk::CanvasGroupAlfaToMaterialBinder)
