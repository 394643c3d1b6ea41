// BottomPanel: the main button bar of the HUD, in every game state: items, mail, troops, alliance and menu, the
// globe that switches between the city and the kingdom map, and the badges of new mail and of alliance news.
// TownBottomUIPanel: the situational buttons above it (alliance help, incoming attacks, the free shield's
// cooldown), each shown only while it has something to show.
// The bar also carries the connection indicator: its picture and colour say whether the server's connection is open.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "engine/ui/image.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BottomPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BottomPanel>& members);

  static constexpr const char* kConnectedSprite = "icon_connection";
  static constexpr const char* kDisconnectedSprite = "icon_connection_lost";

  // The connection indicator, set in the scene.
  engine::Handle<engine::ui::Image> _wifi;
  const engine::Handle<engine::ui::Image>& WifiImage() const noexcept { return _wifi; }
  // Whether the game's connection to the server is open now.
  static bool ConnectionOpen();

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
  void OnUpdate() override;

 private:
  void MailUpdate();
  void ShowConnection(bool open);
  int _lastMailsCount = 0;
  std::optional<bool> _shownConnection;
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
