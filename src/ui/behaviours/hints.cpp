/*
 * Shows hover texts through the UI manager and places the bubble that points at a target. Pointer
 * events reach AHint, which calls the derived type's ShowHint or HideHint; TextHint looks the
 * manager up again on each call. Hint takes its target, text and canvas in Init, then works out
 * its position anew in OnLateUpdate, so it follows a target that moves.
 */
#include "ui/behaviours/hints.h"

#include <algorithm>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// Multiplies the local y scales from the object up to its root: 0.5 under a parent of 2 gives 1.
// An empty handle gives 1.
float WorldScaleY(engine::Handle<engine::SceneObject> object) {
  float scale = 1;
  for (; object; object = object->Parent()) scale *= object->Transform().LocalScale().y;
  return scale;
}

}  // namespace

void AHint::OnPointerEnter(engine::PointerEvent&) { ShowHint(); }

void AHint::OnPointerExit(engine::PointerEvent&) { HideHint(); }

engine::Handle<UIManager> AHint::Manager() const {
  return Stage().FindObjectOfType<UIManager>(engine::Inactive::Include);
}

void TextHint::Describe(engine::Members<TextHint>& members) {
  members.Base<AHint>()
      .Property("hintSource", &TextHint::hintSource)
      .Property("hintLocalizedKey", &TextHint::HintLocalizedKey, &TextHint::SetHintLocalizedKey)
      .Field("hintInfoTarget", &TextHint::hintInfoTarget);
}

void TextHint::SetHintLocalizedKey(const std::string& key) {
  if (key == _hintLocalizedKey) return;
  _hintLocalizedKey = key;
  if (_showing && hintSource == HintSource::LocalizationKey) ShowHint();
}

void TextHint::ShowHint() {
  auto manager = Manager();
  if (!manager) return;
  // Set before the key is checked, so that a hover over an empty key still counts and a key
  // arriving later is shown at once.
  _showing = true;
  if (hintSource == HintSource::LocalizationKey) {
    if (!_hintLocalizedKey.empty()) manager->ShowHint(LocalizationTerms::Get(_hintLocalizedKey));
    return;
  }
  if (!hintInfoTarget) return;
  if (auto info = hintInfoTarget->GetComponent<IHintInfo>()) manager->ShowHint(info->GetHintText());
}

void TextHint::HideHint() {
  _showing = false;
  if (auto manager = Manager()) manager->ResetHint();
}

void Hint::Describe(engine::Members<Hint>& members) {
  members.Field("pointer", &Hint::pointer)
      .Field("back", &Hint::back)
      .Property("screenOffsetX", &Hint::screenOffsetX)
      .Property("Text", &Hint::Text)
      .Action("CloseSelf", &Hint::CloseSelf);
}

void Hint::Init(const engine::Handle<engine::SceneObject>& target, std::string text) {
  auto manager = Stage().FindObjectOfType<UIManager>(engine::Inactive::Include);
  // Without a manager the canvas is empty, and OnLateUpdate then leaves the bubble where it is.
  Init(target, std::move(text), manager ? manager->UIContent() : engine::Handle<engine::SceneObject>());
}

void Hint::Init(const engine::Handle<engine::SceneObject>& target, std::string text,
                const engine::Handle<engine::SceneObject>& canvas) {
  Object().SetAsLastSibling();
  _canvas = canvas;
  _text = std::move(text);
  _target = target;
  // Bindings can read Text, so _text has to be set before they are run again.
  MakeBindReadyAndRebindAll();
}

void Hint::OnLateUpdate() {
  if (!_target || !_canvas || !_canvas->IsRect() || !Object().IsRect()) return;
  engine::Transform& own = Transform();
  Vector3 world = _target->Transform().WorldPosition();
  Vector3 local = _canvas->Transform().InverseTransformPoint(world);
  Vector2 v{local.x, local.y};
  Vector2 size = own.SizeDelta(), canvasSize = _canvas->Transform().SizeDelta();
  float pointerWidth = pointer && pointer->IsRect() ? pointer->Transform().SizeDelta().x : 0;
  // Limits for the bubble's centre: a canvas 1000 wide, a bubble of 200 and an offset of 10 give
  // -390 to 390. For a bubble too wide to fit, low ends up above high, and the min and max below
  // keep the clamp's bounds in order.
  float low = screenOffsetX + (size.x / 2 - canvasSize.x / 2);
  float high = canvasSize.x / 2 - size.x / 2 - screenOffsetX;
  float x = std::clamp(v.x, std::min(low, high), std::max(low, high));
  float targetHeight = _target->IsRect() ? _target->Transform().SizeDelta().y : 0;
  float targetScale = WorldScaleY(_target), ownScale = WorldScaleY(ObjectHandle());
  // Half the target's height is converted to the bubble's scale, then half the bubble and the
  // pointer's width are added. Height 100 at scale 0.5, own scale 1, bubble height 60 and pointer
  // 20 give v.y + 25 + 30 + 20.
  float y = v.y + targetHeight * targetScale / (ownScale * 2) + size.y / 2 + pointerWidth;
  own.SetAnchoredPosition({x, y});
  if (pointer && pointer->IsRect()) {
    float edge = size.x / 2 - pointerWidth / 2;
    // Makes up for what the clamp took away: a target at 450 with the bubble held at 390 moves the
    // pointer 60 sideways, within the bubble's edges.
    pointer->Transform().SetAnchoredPosition({std::clamp(v.x - x, -edge, edge), 0});
  }
  if (back && back->IsRect()) {
    back->Transform().SetAnchoredPosition({-x, -y});
    back->Transform().SetSizeDelta(canvasSize);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TextHint)
ORBISK_REGISTER_COMPONENT(orbisk::Hint)
