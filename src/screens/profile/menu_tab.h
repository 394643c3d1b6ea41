// MenuTab: the game menu, the one tab of the menu window that the HUD's menu button opens: a grid of entries, each
// opening another screen. It holds no state; a few entries show only under conditions, which are read at each bind
// and bound again when the server's capabilities change while the menu is shown.
#pragma once

#include <any>

#include "protocol/forward.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"

namespace orbisk {

class MenuTab : public Tab {
 public:
  static void Describe(engine::Members<MenuTab>& members);

  MenuTab() = default;
  MenuTab(const MenuTab& other) = default;

  // Opens the menu window on this tab.
  static void Open();

  bool ShowDebugInfo() const;
  bool ShowAccountButton() const;
  bool ShowHelpButton() const;
  bool ShowChatModerationButton() const;
  bool IsShowPVPRankingButton() const;

  void ShowHowToPlay();
  void ShowHelp();
  void ShowNews();
  void ShowSettings();
  void ShowDebugSettings();
  void ShowProfile();
  void ShowDailyBonus();
  void ShowRatings();
  void OpenPVPRanking();
  void ShowMarches();
  void ShowAcademy();
  void ShowForge();
  void ShowWorkShop();
  void ShowHero();
  void ShowBlacklist();
  void ShowLandmarks();
  void ShowNavigator();
  void ShowQuests();
  void ShowCampaign();
  void ShowAccount();
  void ShowAllianceHalls();
  void ShowSatellites();
  void ShowMiniMap();
  void ShowCounselorPopup();
  void ShowGachaChest();
  void OpenChatModeration();
  void OpenInforation();
  // Offered by no layout.
  void ShowAboutGame() {}

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  // The information of a building that the player must have built, or else the quest that asks to build it.
  void ShowBuildingOrQuest(BuildingType building, WindowId window);
};

}  // namespace orbisk
