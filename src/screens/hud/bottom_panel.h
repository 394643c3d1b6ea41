// BottomPanel: the main button bar of the HUD, in every game state: items, mail, troops, alliance and menu, the
// globe that switches between the city and the kingdom map, and the badges of new mail and of alliance news.
// TownBottomUIPanel: the situational buttons above it (alliance help, incoming attacks, the free shield's
// cooldown), each shown only while it has something to show.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BottomPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BottomPanel>& members);

  // Unread battle and system reports plus unread private messages.
  static int NewMailCount();
  // The alliance's incoming join requests, or the invitations of a player without an alliance, plus joint attacks.
  static int AllianceNotificationCount();
  static bool HaveBarracks();
  static bool UserInAllince();
  static Ref<AllianceBanner> Banner();
  static GameState CurrentState();

  void SwitchState();
  void OpenItems();
  void OpenMail();
  void OpenTroops();
  void OpenAlliance();
  void OpenMenu();

  int LastMailsCount() const noexcept { return _lastMailsCount; }

 protected:
  void OnCreated() override;

 private:
  void MailUpdate();
  int _lastMailsCount = 0;
};

class TownBottomUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TownBottomUIPanel>& members);

  static int NumberOfAllianceHelp();
  static int NumberIncomingAttacks();
  static bool ShowFreeShieldTimer();
  static std::string FreeShieldTimer();

  void OnAllianceHelpClick();
  void OnIncomingAttacksClick();
  void OnFreeShieldClick();

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  std::optional<LifetimeDefinition> _lifetime;
};

}  // namespace orbisk
