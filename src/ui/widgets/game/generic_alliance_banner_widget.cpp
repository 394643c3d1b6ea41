/*
 * Turns a banner's skin and colour numbers into sprite names, loads the sprites and puts them on
 * three images. SetBanner stores the banner and then runs Show for each image, which takes the
 * enabled state from the stored banner. Taps rely on an alliance id that is set separately, and
 * the static helpers for colours and for opening the info window need no widget.
 */
#include "ui/widgets/game/generic_alliance_banner_widget.h"

#include <algorithm>

#include "assets/resources/async_image_utils.h"
#include "engine/templates/component_members.h"
#include "net/action_service_client.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void GenericAllianceBannerWidget::Describe(engine::Members<GenericAllianceBannerWidget>& members) {
  members.Field("BannerLogo", &GenericAllianceBannerWidget::bannerLogo)
      .Field("BannerShield", &GenericAllianceBannerWidget::bannerShield)
      .Field("BannerColor", &GenericAllianceBannerWidget::bannerColor)
      .Action("OnBannerClick", &GenericAllianceBannerWidget::OnBannerClick)
      .ForCode();
}

std::string GenericAllianceBannerWidget::LogoName(const AllianceBanner& banner) const {
  // Skins count from 1, so with 8 logos a skin of 0 becomes 1 and 12 becomes 8.
  return "AllianceBannerLogo" + std::to_string(std::clamp(banner.AllianceLogoSkin, 1, _bannerLogosCount));
}

std::string GenericAllianceBannerWidget::ShieldName(const AllianceBanner& banner) const {
  return "AllianceBannerOver" + std::to_string(std::clamp(banner.AllianceShieldSkin, 1, _bannerShieldsCount));
}

std::string GenericAllianceBannerWidget::BackName(const AllianceBanner& banner) const {
  // The back has no skin number of its own and follows the shield's: shield skin 3 with colour 5
  // gives "AllianceBannerBack3_5".
  return "AllianceBannerBack" + std::to_string(std::clamp(banner.AllianceShieldSkin, 1, _bannerBackCount)) + "_" +
         std::to_string(banner.AllianceColorCode);
}

void GenericAllianceBannerWidget::SetBanner(Ref<AllianceBanner> banner) {
  // Must come before the Show calls, which read _banner to enable or disable the images.
  _banner = std::move(banner);
  Show(bannerLogo, _banner ? LogoName(*_banner) : std::string());
  Show(bannerShield, _banner ? ShieldName(*_banner) : std::string());
  Show(bannerColor, _banner ? BackName(*_banner) : std::string());
}

void GenericAllianceBannerWidget::OnCreated() {
  // A banner may have been set before this runs, and its images must then stay visible.
  if (_banner) return;
  for (const auto* image : {&bannerLogo, &bannerShield, &bannerColor}) {
    if (*image) (*image)->SetEnabled(false);
  }
}

void GenericAllianceBannerWidget::Show(const engine::Handle<engine::ui::Image>& image,
                                       const std::string& spriteName) const {
  if (!image) return;
  // An empty name stands for no banner, so no sprite is asked for.
  auto sprite = spriteName.empty() ? nullptr : WidgetServices::Icons().LoadExternalSprite(spriteName);
  assets::AsyncImageUtils::SetSprite(image, sprite);
  image->SetEnabled(_banner != nullptr);
}

void GenericAllianceBannerWidget::SetBannerClickable(Ref<AllianceId> allianceId) {
  _allianceId = std::move(allianceId);
}

void GenericAllianceBannerWidget::OnBannerClick() { OpenAllianceInfo(Existence(), _allianceId); }

void GenericAllianceBannerWidget::OpenAllianceInfo(const Lifetime& owner, const Ref<AllianceId>& allianceId) {
  if (!allianceId) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  rpc->GetAllianceInfo(allianceId)->Then(owner, [](const Ref<AllianceInfo>& info) {
    // A null reply opens nothing.
    if (info) WidgetServices::OpenTab(WindowId::AllianceInfo, 0, info);
  });
}

int GenericAllianceBannerWidget::GetBannerColorsCount() {
  return static_cast<int>(WidgetServices::Current().bannerColors.size());
}

engine::Color GenericAllianceBannerWidget::GetColorById(int id) {
  const auto& colors = WidgetServices::Current().bannerColors;
  // An empty list has to leave here, since std::clamp is undefined when its upper bound of 0 lies
  // below the lower bound of 1.
  if (colors.empty()) return engine::Color::White();
  // Clamping before the subtraction keeps the index from wrapping round: ids 0 and 1 both give the
  // first colour.
  return colors[static_cast<size_t>(std::clamp(id, 1, static_cast<int>(colors.size())) - 1)];
}

Ref<AllianceBanner> GenericAllianceBannerWidget::GetRandomBanner() const {
  IRandom& random = WidgetServices::Random();
  auto banner = MakeRef<AllianceBanner>();
  // The + 1 suits an upper bound that Range itself leaves out, so 8 logos give skins 1 to 8.
  banner->AllianceLogoSkin = random.Range(1, _bannerLogosCount + 1);
  banner->AllianceShieldSkin = random.Range(1, _bannerShieldsCount + 1);
  banner->AllianceColorCode = random.Range(1, GetBannerColorsCount() + 1);
  return banner;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericAllianceBannerWidget)
