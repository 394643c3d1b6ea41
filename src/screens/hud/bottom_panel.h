// BottomPanel: the main button bar of the HUD, in every game state: items, mail, troops, alliance and menu, the
// globe that switches between the city and the kingdom map, and the badges of new mail and of alliance news.
// TownBottomUIPanel: the situational buttons above it (alliance help, incoming attacks, the free shield's
// cooldown), each shown only while it has something to show.
// The bar also carries the connection indicator: open, slow (a call has waited for its reply for more than three
// seconds) or lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "engine/ui/image.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BottomPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BottomPanel>& members);

  enum class Connection { Open, Slow, Lost };
  static constexpr const char* kConnectedSprite = "icon_connection";
  static constexpr const char* kSlowSprite = "icon_connection_slow";
  static constexpr const char* kDisconnectedSprite = "icon_connection_lost";
  static constexpr double kSlowSeconds = 3;

  // The connection indicator, set in the scene.
  engine::Handle<engine::ui::Image> _wifi;
  const engine::Handle<engine::ui::Image>& WifiImage() const noexcept { return _wifi; }
  // The state of the game's connection to the server now.
  static Connection ConnectionState();

  // Unread battle and system reports plus unread private messages.
  static int NewMailCount();
  // The mail's tab that its button opens: the first of the battles, the messages and the contacts that holds
  // something unread, so that the mail never opens on a list with nothing new while another has; the battles when
  // nothing is unread.
  static int MailTabToOpen();
  // The alliance's incoming join requests, or the invitations of a player without an alliance, plus joint attacks.
  static int AllianceNotificationCount();
  static bool HaveBarracks();
  static bool UserInAllince();
  static Ref<AllianceBanner> Banner();
  static GameState CurrentState();
  // The globe's caption and its hover hint, as terms: to the kingdom, or back into the city from the kingdom map.
  static std::string_view SwitchStateTerm();
  static std::string_view SwitchStateHint();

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
  void ShowConnection(Connection state);
  int _lastMailsCount = 0;
  std::optional<Connection> _shownConnection;
  // While the look at the connection sleeps, the request client's next report wakes it, once.
  void ConnectionChanged();
  std::optional<LifetimeDefinition> _connectionWatch;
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
