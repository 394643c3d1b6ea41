#include "ui/widgets/bar.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/numeric.h"
#include "engine/templates/component_members.h"
#include "ui/theme/theme.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void Bar::Describe(engine::Members<Bar>& members) {
  members.Base<Panel>()
      .Property("value", &Bar::Value, &Bar::SetValue)
      .Property("fillTone", &Bar::FillTone, &Bar::SetFillTone)
      .Property("reversed", &Bar::Reversed, &Bar::SetReversed);
}

void Bar::OnCreated() {
  Panel::OnCreated();
  if (Look().empty()) SetLook("track");
  if (kit::Sizing::Height(*this) < 0) kit::Sizing::SetHeight(*this, Theme::kBarHeight);
  auto fill = engine::SceneObject::CreateRect("fill", ObjectHandle());
  _fill = fill->AddComponent<engine::ui::Image>();
  _fill->SetKind(engine::ui::ImageKind::Sliced);
  _fill->raycastTarget = false;
  SetFillTone(_tone);
  Place();
}

void Bar::SetValue(float value) {
  const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0;
  // A running timer sets its bar in every frame, mostly to the value it holds: the fill then stands as placed (its
  // width and end are placed again on a resize or a turn of its end).
  if (clamped == _value) return;
  _value = clamped;
  Place();
}

void Bar::OnResized() {
  Panel::OnResized();
  Place();
}

void Bar::SetReversed(bool reversed) {
  _reversed = reversed;
  Place();
}

void Bar::SetFillTone(const std::string& tone) {
  if (tone != "green" && tone != "gold" && tone != "blue" && tone != "red") {
    throw ArgumentError("'" + tone + "' is no fill of a bar: green, gold, blue, red");
  }
  _tone = tone;
  if (_fill) _fill->SetSpriteName("bar_fill_" + tone);
}

void Bar::Place() {
  if (!_fill) return;
  const float width = Transform().Size().x;
  // The art's round ends, each half as wide as the theme's bar is high, shrink with a thinner bar so as to stay round:
  // its ends together are as wide as it is high, and a fill thinner than them would squeeze them into each other.
  const float height = Transform().Size().y;
  const float ends = height > 0 ? std::min(height, Theme::kBarHeight) : Theme::kBarHeight;
  SetBorderScale(ends / Theme::kBarHeight);
  _fill->SetBorderScale(ends / Theme::kBarHeight);
  // Any share shows: one thinner than the round ends is drawn as long as them, the shortest the art draws, as the
  // first levels of a boost that reaches far at its top level are (20 of some 1 600).
  _fill->Object().SetActive(_value > 0);
  // The fill's end stands on whole units of its canvas (a unit is a pixel or less), its ends exact: a value that moves
  // it by less than a unit, as a running timer's does in each frame, leaves the fill and its drawing as they stand.
  const bool inside = _value > 0 && _value < 1 && width > 0;
  const float shown = inside ? std::clamp(std::max(RoundHalfEven(_value * width), ends) / width, 0.0f, 1.0f) : _value;
  if (_placed && _placed->value == shown && _placed->reversed == _reversed) return;
  _placed = Placed{shown, _reversed};
  auto& rect = _fill->Transform();
  if (_reversed) {
    rect.SetAnchors({1 - shown, 0}, {1, 1});
    rect.SetPivot({1, 0.5f});
  } else {
    rect.SetAnchors({0, 0}, {shown, 1});
    rect.SetPivot({0, 0.5f});
  }
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
}

void Badge::Describe(engine::Members<Badge>& members) {
  members.Base<Panel>()
      .Property("count", &Badge::Count, &Badge::SetCount)
      .Property("text", &Badge::Text, &Badge::SetText);
}

engine::Handle<engine::ui::Text> Badge::Label() {
  if (_label) return _label;
  auto object = engine::SceneObject::CreateRect("count", ObjectHandle());
  _label = object->AddComponent<engine::ui::Text>();
  _label->SetStyleName("small");
  _label->SetBold(true);
  _label->SetAlign(engine::TextAlign::Center);
  _label->SetVerticalAlign(engine::TextVerticalAlign::Middle);
  _label->SetWrap(false);
  _label->SetColor(Theme::Color("text"));
  auto& rect = object->Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return _label;
}

// The object stays active: its binders (of the count) live on it and must go on hearing changes.
void Badge::Show(bool shown) {
  SetEnabled(shown);
  Label()->SetEnabled(shown);
}

void Badge::OnEnabled() {
  Panel::OnEnabled();
  TellTheButton();
}

void Badge::OnDisabled() {
  Panel::OnDisabled();
  TellTheButton();
}

void Badge::TellTheButton() {
  if (auto button = Object().GetComponentInParent<KitButton>(engine::Inactive::Include)) button->BadgeShownOrHidden();
}

void Badge::OnCreated() {
  Panel::OnCreated();
  if (Look().empty()) SetLook("badge");
  if (kit::Sizing::Height(*this) < 0) kit::Sizing::SetHeight(*this, Theme::kBadge);
  if (kit::Sizing::Width(*this) < 0) kit::Sizing::SetWidth(*this, Theme::kBadge);
  Label();
}

void Badge::SetCount(int count) {
  _count = count;
  Label()->SetText(count > 0 ? std::to_string(count) : std::string());
  Show(count > 0);
}

const std::string& Badge::Text() const {
  static const std::string none;
  return _label ? _label->GetText() : none;
}

void Badge::SetText(const std::string& text) {
  Label()->SetText(text);
  Show(!text.empty());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Bar)
ORBISK_REGISTER_COMPONENT(orbisk::Badge)
