#include "ui/widgets/kit_button.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_context.h"
#include "ui/theme/theme.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/kit_controls.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {
namespace {

constexpr float kPadding = 40;
constexpr float kIconGap = 12;
constexpr float kPriceLine = 56;

}  // namespace

void KitButton::Describe(engine::Members<KitButton>& members) {
  members.Base<engine::ui::Button>()
      .Field("face", &KitButton::face)
      .Field("label", &KitButton::label)
      .Field("iconImage", &KitButton::iconImage)
      .Field("priceIconImage", &KitButton::priceIcon)
      .Field("priceLabel", &KitButton::priceLabel)
      .Field("priceLine", &KitButton::priceLine)
      .Field("labelPlate", &KitButton::labelPlate)
      .Property(
          "labelOnPlate", [](const KitButton& self) { return self.labelOnPlate; },
          [](KitButton& self, bool value) {
            self.labelOnPlate = value;
            self.ShowLabelPlate();
          })
      .Property("tone", &KitButton::Tone, &KitButton::SetTone)
      .Property("term", &KitButton::Term, &KitButton::SetTerm)
      .Property("text", &KitButton::LabelText, &KitButton::SetLabelText)
      .Property("icon", &KitButton::IconName, &KitButton::SetIcon)
      .Property(
          "priceIcon", [](const KitButton& self) { return self._priceIcon; }, &KitButton::SetPriceIcon)
      .Property("price", &KitButton::Price, &KitButton::SetPrice)
      .Property("click", &KitButton::click)
      .Property("chosen", &KitButton::Chosen, &KitButton::SetChosen);
  kit::Sizing::Describe(members);
}

void KitButton::SetTone(const std::string& tone) {
  if (std::ranges::find(kTones, tone) == std::end(kTones)) {
    throw ArgumentError("'" + tone + "' is no tone of the kit: gold, green, red, blue, plain");
  }
  _tone = tone;
  ApplyTone();
}

void KitButton::ApplyTone() {
  if (!face) return;
  auto& context = engine::ui::UiContext::Of(Stage());
  std::string prefix = "button_" + _tone + "_";
  face->SetKind(engine::ui::ImageKind::Sliced);
  face->SetSpriteName(prefix + "normal");
  transition = engine::ui::Transition::SpriteSwap;
  highlightedSprite = context.FindSprite(prefix + "hover");
  pressedSprite = context.FindSprite(prefix + "pressed");
  // A chosen button takes no tap but keeps its face: with no picture for off, the face shows as it stands.
  disabledSprite = _chosen ? std::nullopt : context.FindSprite(prefix + "disabled");
  // Dark ink on the light gold face, the theme's text on the others.
  engine::Color ink = Theme::Color(_tone == "gold" ? "ink" : "text");
  if (label) label->SetColor(ink);
  if (iconImage && _tone == "gold") iconImage->SetColor(ink);
  targetGraphic = face;
  SetInteractable(Interactable());
}

void KitButton::SetChosen(bool chosen) {
  _chosen = chosen;
  SetInteractable(!chosen);
  ApplyTone();
}

void KitButton::SetTerm(const std::string& term) {
  _term = term;
  if (label) label->SetTerm(term);
  ShowLabelPlate();
}

const std::string& KitButton::LabelText() const {
  static const std::string none;
  return label ? label->GetText() : none;
}

void KitButton::SetLabelText(const std::string& text) {
  if (label) label->SetText(text);
  ShowLabelPlate();
}

void KitButton::ShowLabelPlate() {
  if (!labelPlate) return;
  if (auto plate = labelPlate->GetComponent<engine::ui::Graphic>()) plate->SetEnabled(labelOnPlate);
  labelPlate->SetActive(!labelOnPlate || (label && !label->GetText().empty()));
}

void KitButton::SetIcon(const std::string& sprite) {
  _icon = sprite;
  if (!iconImage) return;
  iconImage->SetSpriteName(sprite);
  iconImage->Object().SetActive(!sprite.empty());
}

void KitButton::SetPriceIcon(const std::string& sprite) {
  _priceIcon = sprite;
  if (!priceIcon) return;
  priceIcon->SetSpriteName(sprite);
  priceIcon->Object().SetActive(!sprite.empty());
}

void KitButton::SetPrice(const std::string& price) {
  _price = price;
  if (priceLabel) priceLabel->SetText(price);
}

void KitButton::OnCreated() {
  Button::OnCreated();
  ApplyTone();
  PlaceParts();
  if (iconImage) iconImage->Object().SetActive(!_icon.empty());
  ShowLabelPlate();
  if (_wiredFor != this) {
    // A copy of a button (a list's row made from its template) comes with the original's listener, which would
    // click the original's view-model: it drops that one for its own.
    if (_wiredFor) onClick.RemoveListener(_clickListener);
    _wiredFor = this;
    // Set by the template, so it stays when code replaces the button's run-time listeners.
    _clickListener = onClick.AddPersistentListener(Existence(), [this] { InvokeClick(); });
  }
}

void KitButton::OnEnabled() {
  Button::OnEnabled();
  PlaceParts();
}

void KitButton::OnStateChanged(engine::ui::SelectionState state) {
  Button::OnStateChanged(state);
  const bool off = state == engine::ui::SelectionState::Disabled && !_chosen;
  if (label) kit::ShowOff(label->Object(), off);
  if (iconImage) kit::ShowOff(iconImage->Object(), off);
  if (priceLine) kit::ShowOff(*priceLine, off);
}

// The face fills the button; with a price line, the line takes the top and the face the rest.
void KitButton::PlaceParts() {
  PlaceLabel();
  if (!face || !face->Object().IsRect()) return;
  auto& faceRect = face->Transform();
  faceRect.SetAnchors({0, 0}, {1, priceLine ? 0.0f : 1.0f});
  faceRect.SetPivot({0.5f, 0});
  faceRect.SetAnchoredPosition({0, 0});
  faceRect.SetSizeDelta({0, priceLine ? Theme::kButtonHeight : 0});
  if (!priceLine) return;
  auto& lineRect = priceLine->Transform();
  lineRect.SetAnchors({0, 1}, {1, 1});
  lineRect.SetPivot({0.5f, 1});
  lineRect.SetAnchoredPosition({0, 0});
  lineRect.SetSizeDelta({0, kPriceLine});
}

float KitButton::BadgeRoom() const {
  if (!face || labelPlate) return 0;
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    const engine::SceneObject& part = Object().ChildAt(i);
    if (&part == &face->Object() || (priceLine && &part == priceLine.Get())) continue;
    // Only a count that shows: a hidden one (none unread) leaves the label the whole face, as its neighbours have.
    for (const auto& badge : part.GetComponentsInChildren<Badge>(engine::Inactive::Include))
      if (badge->IsActiveAndEnabled())
        return Theme::kBadge + 2 * Theme::Gap("s");  // the badge a small gap in from the side, the label one from it
  }
  return 0;
}

void KitButton::BadgeShownOrHidden() { PlaceLabel(); }

// The label stands inside its face's row clear of a count in the button's corner; the room is the same on both sides,
// so the label stays in the middle. Without a count shown the row has its own padding again.
void KitButton::PlaceLabel() {
  const float room = BadgeRoom();
  if (!label || room == _badgeRoom) return;
  auto row = label->Object().Parent();
  auto stack =
      row ? row->GetComponent<engine::ui::LinearLayoutGroup>() : engine::Handle<engine::ui::LinearLayoutGroup>();
  if (!stack || stack->Vertical()) return;
  if (!_rowPadding) _rowPadding = stack->Padding();
  auto padding = *_rowPadding;
  if (room > 0) padding.left = padding.right = room;
  stack->SetPadding(padding);
  _badgeRoom = room;
}

engine::ui::AxisSizes KitButton::LayoutSizes(int axis) {
  if (axis == 1) {
    float height = Theme::kButtonHeight + (priceLine ? kPriceLine : 0);
    return {height, height, 0};
  }
  // The room kept for a count is taken inside the width the row gives, not asked of it: a tab with a count stands as
  // wide as its neighbours.
  float width = 2 * kPadding;
  if (label) width += label->LayoutSizes(0).preferred;
  if (iconImage && iconImage->Object().ActiveSelf()) width += iconImage->LayoutSizes(0).preferred + kIconGap;
  width = std::max(width, Theme::kTarget);
  return {Theme::kTarget, width, 0};
}

void KitButton::InvokeClick() {
  if (click.name.empty()) return;
  try {
    // The button's own object first: a widget may be its own view-model.
    for (engine::Handle<engine::SceneObject> at = Object().Self(); at; at = at->Parent()) {
      for (const auto& component : at->Components()) {
        if (component.Get() == this) continue;
        engine::MemberTarget target = engine::TargetOfComponent(*component);
        if (target && target.Class().FindAction(click.name)) {
          target.Invoke(click.name);
          return;
        }
      }
    }
    throw KeyNotFoundError("No view-model above " + LogName() + " has the action '" + click.name + "'");
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KitButton)
