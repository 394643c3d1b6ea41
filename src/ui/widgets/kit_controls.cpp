/*
 * Gives the engine's text field and slider a default height and one shared look for the disabled
 * state. On creation each control runs the engine's own step first, takes the default height where
 * none is set, and then applies the look of its current state; later state changes go through the
 * same helper.
 */
#include "ui/widgets/kit_controls.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "ui/theme/theme.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {
namespace {

constexpr float kKnob = 56, kBand = 16;
// A control that takes no input is drawn grey and faint, all its parts alike.
constexpr float kDisabledAlpha = 0.45f;

void ShowOff(engine::Component& control, engine::ui::SelectionState state) {
  kit::ShowOff(control.Object(), state == engine::ui::SelectionState::Disabled);
}

}  // namespace

void kit::ShowOff(engine::SceneObject& part, bool off) {
  // The group is added the first time the part goes off, so a part that was never off gets none.
  // Once there is a group, its alpha is overwritten both ways: 0.45 when off, 1 when on again,
  // whatever it held before.
  auto group = part.GetComponent<engine::ui::CanvasGroup>();
  if (!group) {
    if (!off) return;
    group = part.AddComponent<engine::ui::CanvasGroup>();
  }
  group->SetGreyscale(off);
  group->SetAlpha(off ? kDisabledAlpha : 1.0f);
}

void KitInput::Describe(engine::Members<KitInput>& members) {
  members.Base<engine::ui::InputField>();
  kit::Sizing::Describe(members);
}

void KitInput::OnCreated() {
  InputField::OnCreated();
  // Height gives -1 without a layout element, so below 0 means unset and a height from the
  // template stays.
  if (kit::Sizing::Height(*this) < 0) kit::Sizing::SetHeight(*this, Theme::kButtonHeight);
  OnStateChanged(State());
}

void KitInput::OnStateChanged(engine::ui::SelectionState state) { ShowOff(*this, state); }

void KitSlider::Describe(engine::Members<KitSlider>& members) {
  members.Base<engine::ui::Slider>().Field("track", &KitSlider::track);
  kit::Sizing::Describe(members);
}

void KitSlider::OnCreated() {
  Slider::OnCreated();
  if (kit::Sizing::Height(*this) < 0) kit::Sizing::SetHeight(*this, kKnob);
  if (track && track->IsRect()) {
    track->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    track->Transform().SetSizeDelta({0, kBand});
  }
  // The slider sets the fill's and the knob's anchors; their own sizes add nothing across the band.
  if (fillRect && fillRect->IsRect()) fillRect->Transform().SetSizeDelta({0, 0});
  if (handleRect && handleRect->IsRect()) handleRect->Transform().SetSizeDelta({kKnob, 0});
  OnStateChanged(State());
}

void KitSlider::OnStateChanged(engine::ui::SelectionState state) { ShowOff(*this, state); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KitInput)
ORBISK_REGISTER_COMPONENT(orbisk::KitSlider)
