// Binders that hand a bound value to a widget of the game, or draw a texture.
//
//   AllianceBannerBinder          the banner into a GenericAllianceBannerWidget
//   KingdomLocationBinder         the location into a KingdomLocationWidget
//   UserInfoBinder                the player into a UserInfoWidget (Init)
//   ReportBinder                  the report into an AReportContent (Init)
//   SmartSliderBinder             the value into a SmartSlider (SetupValue with the callback); the inner slider's
//                                 changes go to the setter (optional), and a bind from inside the setter is skipped
//   SmartSliderInteractableBinder the smart slider's lock: SetInteractable(value, inverted by revert)
//   Text_ExtendBinder             the string as a Text_Extend's OriginText, upper-cased with makeUpperCase
//   RawImageBinder                the texture into a RawImage
//   TextureBinder                 the same; with makeTransparentOnNullSprite the element is clear while it has none
#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "ui/binders/graphic_binders.h"
#include "ui/binders/scene_object_binders.h"
#include "ui/text/text_extend.h"
#include "ui/widgets/game/a_report_content.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk {

class AllianceBannerBinder : public ElementBinder<GenericAllianceBannerWidget, Ref<AllianceBanner>> {
 public:
  static void Describe(engine::Members<AllianceBannerBinder>& members);

 protected:
  void Bind(bool init) override;
};

class KingdomLocationBinder : public ElementBinder<KingdomLocationWidget, Ref<KingdomLocation>> {
 public:
  static void Describe(engine::Members<KingdomLocationBinder>& members);

 protected:
  void Bind(bool init) override;
};

class UserInfoBinder : public ElementBinder<UserInfoWidget, Ref<UserInfoCropped>> {
 public:
  static void Describe(engine::Members<UserInfoBinder>& members);

 protected:
  void Bind(bool init) override;
};

class ReportBinder : public ElementBinder<AReportContent, Ref<ReportWrapper>> {
 public:
  static void Describe(engine::Members<ReportBinder>& members);

 protected:
  void Bind(bool init) override;
};

class SmartSliderBinder : public Binder {
 public:
  static void Describe(engine::Members<SmartSliderBinder>& members);
  engine::Handle<SmartSlider> slider;

  void OnValueChanged(float value);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<float()> _get;
  std::function<void(const std::any&)> _set;
  bool _inset = false;
};

class SmartSliderInteractableBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<SmartSliderInteractableBinder>& members);
  engine::Handle<SmartSlider> slider;
  bool revert = false;
  bool disableObjectsOnCreate = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
};

class Text_ExtendBinder : public ElementBinder<Text_Extend, std::string> {
 public:
  static void Describe(engine::Members<Text_ExtendBinder>& members);
  bool makeUpperCase = false;

 protected:
  void Bind(bool init) override;
};

class RawImageBinder : public ElementBinder<engine::ui::RawImage, std::shared_ptr<engine::Texture>> {
 public:
  static void Describe(engine::Members<RawImageBinder>& members);

 protected:
  void Bind(bool init) override;
};

class TextureBinder : public ElementBinder<engine::ui::RawImage, std::shared_ptr<engine::Texture>> {
 public:
  static void Describe(engine::Members<TextureBinder>& members);
  bool makeTransparentOnNullSprite = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  engine::Color _shownColor = engine::Color::White();
};

}  // namespace orbisk
