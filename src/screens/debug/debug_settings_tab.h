// DebugSettingsTab: the testers' tab: which server and account the client is on, the debug login switch, and the
// server's cheat requests, one button each. The server decides whether it honours a cheat; the tab checks nothing.
#pragma once

#include <functional>
#include <string>

#include "protocol/forward.h"
#include "ui/tab.h"

namespace orbisk {

class ActionServiceClient;
class IWallClock;
class SettingsManager;

class DebugSettingsTab : public Tab {
 public:
  static void Describe(engine::Members<DebugSettingsTab>& members);

  // Where the requests go; the game's connection unless a test says otherwise. Null: nothing is sent (logged).
  std::function<ActionServiceClient*()> rpc;
  // The time that the ladders start from.
  const IWallClock* clock;

  std::string DebugText() const { return _debugText; }
  bool ShowDebugLoginWnd() const;
  void SetShowDebugLoginWnd(bool value);
  std::string ShowDebugLoginText() const;
  void ToggleShowDebugLoginWnd() { SetShowDebugLoginWnd(!ShowDebugLoginWnd()); }

  // What the tester typed: the server command, the city and army tiers and the research id.
  std::string ConsoleCommand, CityTier, ArmyTier, TechnologyId;

  void AddHeroSkillPoints();
  void LevelUpHero();
  void Add50MResources();
  void ClearResources();
  void RestoreEnergy();
  void BuildCity(const std::string& input);
  void TrainArmy(const std::string& input);
  void ResearchTechnology(const std::string& input);
  // The same with what was typed into the tab's fields.
  void BuildTypedCity() { BuildCity(CityTier); }
  void TrainTypedArmy() { TrainArmy(ArmyTier); }
  void ResearchTypedTechnology() { ResearchTechnology(TechnologyId); }
  void BoostInventory();
  void AddLoyalityAndPrestigePoins();
  void RemoveAllMyMessages();
  void GenerateAllMonsters();
  void DisableMyShield();
  void DisableKingdomShields();
  void AHShieldOn();
  void AHShieldOff();
  void KillCurrentUser();
  void KillKingdom();
  void KillAlliance();
  void GenerateLadders();
  void CompleteCampaignAct();
  void CompleteCampaignTutorial();
  void GeneratePushes();
  void SendAllPushs() { GeneratePushes(); }
  void RemoveVipStatus();
  void ResetChatRole();
  void SetMeChatModerator();
  void DoConsoleAction();

  DebugSettingsTab();

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  // The client to send with; null (and a warning) without one.
  ActionServiceClient* Client() const;
  // The game's settings; null before they exist.
  static SettingsManager* Settings();
  void SetChatRole(ChatRoleKind role);

  std::string _debugText;
};

}  // namespace orbisk
