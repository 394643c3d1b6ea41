// UIUtils: helpers over controls that do nothing when their element is missing, so that template fields left empty
// cost a check nowhere else. Listeners belong to `owner`, as every listener does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace orbisk::UIUtils {

// Fills an empty component reference from an object or its active descendants.
using engine::FindAndSet;

// The returned id removes the listener; 0 when there was no control.
uint64_t AddClickListener(const engine::Handle<engine::ui::Button>& button, const Lifetime& owner,
                          std::function<void()> listener);
void RemoveClickListener(const engine::Handle<engine::ui::Button>& button, uint64_t id);
uint64_t AddValueChangeListener(const engine::Handle<engine::ui::Slider>& slider, const Lifetime& owner,
                                std::function<void(float)> listener);
void RemoveValueChangeListener(const engine::Handle<engine::ui::Slider>& slider, uint64_t id);
uint64_t AddToggleListener(const engine::Handle<engine::ui::Toggle>& toggle, const Lifetime& owner,
                           std::function<void(bool)> listener);
void RemoveValueChangeListener(const engine::Handle<engine::ui::Toggle>& toggle, uint64_t id);

void SetText(const engine::Handle<engine::ui::Text>& label, std::string text);
std::string GetText(const engine::Handle<engine::ui::Text>& label, std::string defaultValue);
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active);
// The sprite when the graphic is an image.
std::optional<engine::Sprite> GetSprite(const engine::Handle<engine::ui::Graphic>& graphic);
void SetSprite(const engine::Handle<engine::ui::Graphic>& graphic, engine::Sprite sprite);

// Between the world and a canvas. Every canvas here covers the screen, so its world is its own units: a world point's
// place on the screen through the camera, in the canvas's units; the pointer's place in them; and the ground point
// of the world under a place of the canvas. (0, 0, 0) without a canvas, or where the camera does not see it.
Vector3 CalculatePositionFromTransformToRectTransform(const engine::Handle<engine::ui::Canvas>& canvas,
                                                      const engine::Camera& camera, Vector3 worldPosition);
Vector3 CalculatePositionFromMouseToRectTransform(const engine::Handle<engine::ui::Canvas>& canvas);
Vector3 CalculatePositionFromRectTransformToTransform(const engine::Handle<engine::ui::Canvas>& canvas,
                                                      const engine::Camera& camera, Vector3 position);

// Whether the pointer is over an interface object (true too when the stage has no live event system).
bool IsPointerOverSceneObject(engine::Stage& stage);

}  // namespace orbisk::UIUtils
