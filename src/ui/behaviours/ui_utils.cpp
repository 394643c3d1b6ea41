/*
 * Wraps common calls on controls so that an empty handle becomes a no-op or a fallback result, and
 * converts positions between the world, the screen and a canvas. The listener helpers return an id
 * that the matching remove helper takes back. The conversions all pass through screen pixels, the
 * space that the camera and the canvas have in common.
 */
#include "ui/behaviours/ui_utils.h"

#include "engine/input/event_system.h"
#include "engine/ui/image.h"

namespace orbisk::UIUtils {

uint64_t AddClickListener(const engine::Handle<engine::ui::Button>& button, const Lifetime& owner,
                          std::function<void()> listener) {
  return button ? button->AddClickListener(owner, std::move(listener)) : 0;
}

// The id counts only for the button that issued it, so pass the same button that was given to
// AddClickListener.
void RemoveClickListener(const engine::Handle<engine::ui::Button>& button, uint64_t id) {
  if (button) button->RemoveClickListener(id);
}

uint64_t AddValueChangeListener(const engine::Handle<engine::ui::Slider>& slider, const Lifetime& owner,
                                std::function<void(float)> listener) {
  if (!slider) return 0;
  // The listener is moved into the closure, which then owns it for as long as the subscription
  // holds it.
  return slider->onValueChanged.AddListener(owner, [listener = std::move(listener)](float value) { listener(value); });
}

void RemoveValueChangeListener(const engine::Handle<engine::ui::Slider>& slider, uint64_t id) {
  if (slider) slider->onValueChanged.RemoveListener(id);
}

uint64_t AddToggleListener(const engine::Handle<engine::ui::Toggle>& toggle, const Lifetime& owner,
                           std::function<void(bool)> listener) {
  if (!toggle) return 0;
  return toggle->onValueChanged.AddListener(owner, [listener = std::move(listener)](bool on) { listener(on); });
}

// Overloads the slider version; the type of the handle decides which control's listeners are
// searched.
void RemoveValueChangeListener(const engine::Handle<engine::ui::Toggle>& toggle, uint64_t id) {
  if (toggle) toggle->onValueChanged.RemoveListener(id);
}

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// The default stands in for a missing label only: a label whose text is empty returns the empty
// text.
std::string GetText(const engine::Handle<engine::ui::Text>& label, std::string defaultValue) {
  if (label) return label->GetText();
  return defaultValue;
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Empty both when there is no graphic and when the graphic is of another kind than an image.
std::optional<engine::Sprite> GetSprite(const engine::Handle<engine::ui::Graphic>& graphic) {
  auto image = engine::HandleAs<engine::ui::Image>(graphic);
  if (!image) return std::nullopt;
  return image->GetSprite();
}

// A graphic that is not an image is left as it is, and the sprite is dropped.
void SetSprite(const engine::Handle<engine::ui::Graphic>& graphic, engine::Sprite sprite) {
  if (auto image = engine::HandleAs<engine::ui::Image>(graphic)) image->SetSprite(std::move(sprite));
}

Vector3 CalculatePositionFromTransformToRectTransform(const engine::Handle<engine::ui::Canvas>& canvas,
                                                      const engine::Camera& camera, Vector3 worldPosition) {
  if (!canvas) return {};
  const auto screen = camera.WorldToScreen(worldPosition);
  // The camera gives no screen point for this position, so the result is the origin, which a
  // caller cannot tell from a real point there.
  if (!screen) return {};
  const Vector2 local = canvas->ScreenToCanvas({screen->x, screen->y});
  return {local.x, local.y, 0};
}

Vector3 CalculatePositionFromMouseToRectTransform(const engine::Handle<engine::ui::Canvas>& canvas) {
  if (!canvas) return {};
  // The pointer is looked up on the canvas's own stage, and may have no position at all.
  const auto pointer = engine::EventSystem::Of(canvas->Stage()).PointerPosition();
  if (!pointer) return {};
  const Vector2 local = canvas->ScreenToCanvas(*pointer);
  return {local.x, local.y, 0};
}

Vector3 CalculatePositionFromRectTransformToTransform(const engine::Handle<engine::ui::Canvas>& canvas,
                                                      const engine::Camera& camera, Vector3 position) {
  if (!canvas) return {};
  const float ppu = canvas->Scale().pixelsPerUnit;
  // Canvas units become pixels before the camera is asked: at 2 pixels per unit, (100, 50) is
  // looked up at pixel (200, 100). The z of the position is ignored, and a place with no ground
  // under it gives the origin.
  const auto ground = camera.ScreenToGround({position.x * ppu, position.y * ppu});
  return ground.value_or(Vector3{});
}

bool IsPointerOverSceneObject(engine::Stage& stage) { return engine::EventSystem::Of(stage).IsPointerOverObject(); }

}  // namespace orbisk::UIUtils
