// TownTopHeroPart: the hero's side of the HUD's top panel (template Hud/Parts/PlayerStrip): the portrait with level,
// the experience and energy arcs, the player's name, influence, the ladder league and the news not read yet, and the
// buttons that open the hero, the rankings, the citadel and the news.
#pragma once

#include <string>

#include "engine/render/color.h"
#include "screens/hud/hud_part.h"

namespace orbisk {

class TownTopHeroPart : public HudPart {
 public:
  static void Describe(engine::Members<TownTopHeroPart>& members);

  // The player's name, as the player chose it.
  std::string PlayerName() const;
  std::string HeroLevel() const;
  float XpProgress() const;
  float HalfXpProgress() const;
  std::string Avatar() const;
  float EnergyProgress() const;
  float HalfEnergyProgress() const;
  std::string EnergyRemainTimeText() const;
  bool ShowEnergyRemainTimer() const;
  engine::Color HeroAvatarColor() const;
  std::string Influence() const;
  float HeroProgressBarPercent() const noexcept { return _heroProgressBarAcrLength / 360; }
  // The league of the player's ladder score.
  std::string PVPLeague() const;
  // The news entries the player has not read yet.
  int NewsCountNumber() const;

  void OnHeroButtonClick();
  void OpenRanking();
  void OpenPVPRanking();
  void OpenVip();
  void OpenCitadelProfile();
  void OpenNews();

 protected:
  void Listen(PlayerState& state, const Lifetime& part) override;

 private:
  void UpdateHeroInfo();

  float _heroProgressBarAcrLength = 150;
};

}  // namespace orbisk
