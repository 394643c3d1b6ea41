// GenericAllianceBannerWidget: an alliance's banner drawn from three pictures, a coloured back under a shield
// overlay and a logo, each chosen by a skin number of the banner. Skins outside the art's range are clamped to it;
// the colour code is used as it stands, and one without a picture leaves the back empty. With no banner the three
// images are hidden. Tapping it opens the alliance's info when an alliance was given.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericAllianceBannerWidget>& members);

  const Ref<AllianceBanner>& Banner() const noexcept { return _banner; }
  // Composes the three images anew; null shows no banner.
  void SetBanner(Ref<AllianceBanner> banner);
  // Null: the banner does not react to taps.
  void SetBannerClickable(Ref<AllianceId> allianceId);
  void OnBannerClick();
  // Opens the alliance's window on its whole record, asked for first, since its tabs read the members and the wall
  // from it; nothing once `owner` has ended or without an id.
  static void OpenAllianceInfo(const Lifetime& owner, const Ref<AllianceId>& allianceId);

  int GetBannerLogosCount() const noexcept { return _bannerLogosCount; }
  int GetBannerShieldsCount() const noexcept { return _bannerShieldsCount; }
  // The number of banner colours the UI knows; 0 when it has none.
  static int GetBannerColorsCount();
  // The colour of a 1-based id, clamped to the list; white without a list.
  static engine::Color GetColorById(int id);
  // Every skin and the colour drawn uniformly from their ranges.
  Ref<AllianceBanner> GetRandomBanner() const;

  // The picture names of a banner, after clamping.
  std::string LogoName(const AllianceBanner& banner) const;
  std::string ShieldName(const AllianceBanner& banner) const;
  std::string BackName(const AllianceBanner& banner) const;

  engine::Handle<engine::ui::Image> bannerLogo;
  engine::Handle<engine::ui::Image> bannerShield;
  engine::Handle<engine::ui::Image> bannerColor;

 protected:
  // Until a banner is given, nothing shows: an image without its picture would draw a bare rectangle.
  void OnCreated() override;

 private:
  void Show(const engine::Handle<engine::ui::Image>& image, const std::string& spriteName) const;

  int _bannerLogosCount = 8;
  int _bannerShieldsCount = 8;
  int _bannerBackCount = 8;
  Ref<AllianceBanner> _banner;
  Ref<AllianceId> _allianceId;
};

}  // namespace orbisk
