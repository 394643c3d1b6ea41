/*
 * Carries bound values into game widgets: a Bind reads the current value and pushes it to its
 * element, ignoring the init flag. Most of the traffic is one-way. The smart slider's binder also
 * listens to its slider and writes changes back, with _inset keeping the two directions from
 * feeding each other. Work that must precede the first Bind, such as finding accessors or
 * remembering a colour, is done in Resolve.
 */
#include "ui/widgets/game/widget_binders.h"

#include <cmath>

#include "core/numeric.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void AllianceBannerBinder::Describe(engine::Members<AllianceBannerBinder>& members) {
  DescribeElement(members, "widget");
}

void AllianceBannerBinder::Bind(bool) {
  Ref<AllianceBanner> banner = Value();
  // A missing banner widget is tolerated here and the value dropped, while the other element
  // binders in this group go through Target.
  if (element) element->SetBanner(std::move(banner));
}

void KingdomLocationBinder::Describe(engine::Members<KingdomLocationBinder>& members) {
  DescribeElement(members, "widget");
}

void KingdomLocationBinder::Bind(bool) {
  Ref<KingdomLocation> location = Value();
  Target().SetKingdomLocation(std::move(location));
}

void UserInfoBinder::Describe(engine::Members<UserInfoBinder>& members) { DescribeElement(members, "userInfoWidget"); }

void UserInfoBinder::Bind(bool) {
  Ref<UserInfoCropped> user = Value();
  // Init rebinds the card, so one bind here refreshes all that the card shows.
  Target().Init(std::move(user));
}

void ReportBinder::Describe(engine::Members<ReportBinder>& members) { DescribeElement(members, "widget"); }

void ReportBinder::Bind(bool) {
  const Ref<ReportWrapper> report = Value();
  Target().Init(report);
}

// ---- The smart slider.

void SmartSliderBinder::Describe(engine::Members<SmartSliderBinder>& members) {
  members.Base<Binder>()
      .Field("slider", &SmartSliderBinder::slider)
      .Action("OnValueChanged", &SmartSliderBinder::OnValueChanged);
}

void SmartSliderBinder::Resolve() {
  _get = FindGetter<float>(true);
  _set = FindSetter(typeid(float), false);
  // The accessors are already found at this point; without a slider only the listening is left
  // out.
  if (!slider) return;
  // The slider named by the widget itself wins; otherwise its children are searched, inactive ones
  // included, so that a slider hidden at this moment is still listened to.
  engine::Handle<engine::ui::Slider> inner =
      slider->slider ? slider->slider : slider->GetComponentInChildren<engine::ui::Slider>(engine::Inactive::Include);
  if (inner) inner->onValueChanged.AddListener(Existence(), [this](float value) { OnValueChanged(value); });
}

void SmartSliderBinder::OnValueChanged(float value) {
  if (!_set) return;
  // The setter may cause a rebind while it runs. The flag makes Bind return early then, as the
  // slider already holds the value and setting it again could raise another change.
  GuardFlag guard(_inset);
  _set(value);
}

void SmartSliderBinder::Bind(bool) {
  if (_inset) return;
  const float value = Found(_get, *this)();
  // Rounding goes to the nearest whole number, halves away from zero: 2.4 becomes 2 and 2.5
  // becomes 3. A plain cast would cut 2.9 down to 2.
  Driven(slider, *this).SetupValue(SaturatingCast<uint64_t>(std::round(value)), true);
}

void SmartSliderInteractableBinder::Describe(engine::Members<SmartSliderInteractableBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("slider", &SmartSliderInteractableBinder::slider)
      .Property("revert", &SmartSliderInteractableBinder::revert)
      .Property("disableObjectsOnCreate", &SmartSliderInteractableBinder::disableObjectsOnCreate);
}

void SmartSliderInteractableBinder::Resolve() {
  BooleanBinder::Resolve();
  // Locks the slider until the first Bind, which then overrides this with the bound value.
  if (disableObjectsOnCreate && slider) slider->SetInteractable(false);
}

void SmartSliderInteractableBinder::Bind(bool) {
  const bool value = Value();
  if (slider) slider->SetInteractable(Inverted(value, revert));
}

// ---- Texts and textures.

void Text_ExtendBinder::Describe(engine::Members<Text_ExtendBinder>& members) {
  DescribeElement(members, "label").Property("makeUpperCase", &Text_ExtendBinder::makeUpperCase);
}

void Text_ExtendBinder::Bind(bool) {
  std::string text = Value();
  Target().SetOriginText(makeUpperCase ? UpperCaseText(text) : std::move(text));
}

void RawImageBinder::Describe(engine::Members<RawImageBinder>& members) { DescribeElement(members, "texture"); }

void RawImageBinder::Bind(bool) {
  std::shared_ptr<engine::Texture> texture = Value();
  Target().SetTexture(std::move(texture));
}

void TextureBinder::Describe(engine::Members<TextureBinder>& members) {
  DescribeElement(members, "texture")
      .Property("makeTransparentOnNullSprite", &TextureBinder::makeTransparentOnNullSprite);
}

void TextureBinder::Resolve() {
  ElementBinder::Resolve();
  // The colour must be taken before any Bind, because Bind may make the element clear, and a
  // colour read after that would be the clear one.
  if (element) _shownColor = element->GetColor();
}

void TextureBinder::Bind(bool) {
  std::shared_ptr<engine::Texture> texture = Value();
  engine::ui::RawImage& target = Target();
  target.SetTexture(std::move(texture));
  // Asks the element after the texture is set, so the new texture decides. When one returns, the
  // colour remembered in Resolve is put back, replacing any set since.
  if (makeTransparentOnNullSprite) target.SetColor(target.GetTexture() ? _shownColor : engine::Color::Clear());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceBannerBinder)
ORBISK_REGISTER_COMPONENT(orbisk::KingdomLocationBinder)
ORBISK_REGISTER_COMPONENT(orbisk::UserInfoBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ReportBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SmartSliderBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SmartSliderInteractableBinder)
ORBISK_REGISTER_COMPONENT(orbisk::Text_ExtendBinder)
ORBISK_REGISTER_COMPONENT(orbisk::RawImageBinder)
ORBISK_REGISTER_COMPONENT(orbisk::TextureBinder)
