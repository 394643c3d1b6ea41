// DebugLoginContent: the testers' login popup of the login screen's popups panel. It shows and changes the server
// host and the login token that the next connection uses, switches between the known game servers, and logs in with
// the stored token, as a new player, or from the login history (the panel's popup below it, which the login root
// opens and closes). Each login hides the panel and connects; once the login has gone through, its token (a new
// player's too) is recorded in the history. The HUD selector below it is hidden until a tester shows it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "game/debug_login_actions.h"
#include "game/login_history_tools.h"
#include "screens/login/login_popup_content.h"

namespace orbisk {

class DebugHudSelectorContent;

class DebugLoginContent : public LoginPopupContent {
 public:
  static void Describe(engine::Members<DebugLoginContent>& members);
  engine::Handle<DebugHudSelectorContent> _hudSelector;

  // `connect` runs after the panel hides, for every way of logging in.
  void Init(std::function<void()> connect);
  bool IsWebGLHost() const;
  void SetIsWebGLHost(bool on);
  std::string SavedLoginHostname() const;
  void SetSavedLoginHostname(const std::string& host);
  // The stored token as it may be shown.
  std::string SavedLoginToken() const;
  // A token typed in replaces the stored one; an empty text changes nothing.
  void SetNewLoginToken(const std::string& token);

  void ResetHost();
  void SetServerAsStaging();
  void SetServerAsProduction();
  // The popup's button names no server: the first development server (the actions' rule for no argument).
  void SetServerAsDev();
  void SetServerAsLocalhost();
  void Login();
  void LoginNew();
  void OpenHistory();
  void OnLoginFromHistory(const LoginHistoryData& item);

 private:
  DebugLoginActions* Actions();
  LoginHistoryTools* History();
  // Records the stored token in the history once the player's state has arrived.
  void RecordOnceSignedIn();

  std::optional<DebugLoginActions> _actions;
  std::shared_ptr<LoginHistoryTools> _tools;
  std::function<void()> _connect;
};

}  // namespace orbisk
