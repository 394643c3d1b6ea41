// Citadel_ProfileTab: the player's own profile, the second tab of the citadel's window: avatar, name, influence,
// time spent in the game, city, kingdom, citadel level, coordinates, hero and alliance, with the ways to rename the
// player and the city and to change the avatar. Every value but the online time is read from the state at each bind;
// the online time is asked of the server at each showing and stays empty until the answer.
#pragma once

#include <any>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/forward.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceBannerWidget;

class Citadel_ProfileTab : public Tab {
 public:
  static void Describe(engine::Members<Citadel_ProfileTab>& members);

  Citadel_ProfileTab() = default;
  Citadel_ProfileTab(const Citadel_ProfileTab& other) : Tab(other), _banner(other._banner) {}

  engine::Handle<GenericAllianceBannerWidget> _banner;

  // Opens the citadel's window on this tab, its online time empty until the server answers.
  static void Open(PlayerState& state);

  IconPreloader::Sprite PlayerIcon() const;
  Ref<UserInfoCropped> UserInfo() const;
  std::string PlayerFBIcon() const;
  bool UseSocialIcon() const;
  std::string PlayerName() const;
  std::string Influence() const;
  const std::string& TimeInGame() const noexcept { return _timeInGame; }
  IconPreloader::Sprite CityIcon() const;
  std::string CityName() const;
  std::string KingdomName() const;
  std::string PalacesLevel() const;
  std::string Coordinates() const;
  IconPreloader::Sprite HeroIcon() const;
  std::string HeroName() const;
  std::string HeroLevel() const;
  Ref<AllianceBanner> Banner() const;
  std::string ClanName() const;
  bool InAlliance() const;

  void ChangePlayerName();
  void ChangeUserpic();
  void ChangeCityName();
  void ShowHeroInfo();
  void ShowMyAllianceTab();
  void ShowAlliancesListTab();
  void ChangeSkin() {}
  void GoToCoordinates() {}

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::string _timeInGame;
};

}  // namespace orbisk
