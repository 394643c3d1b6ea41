// LoginRoot: the root of the login scene and the connection's watcher while it lives. It shows how the connect
// sequence goes (a status line, a progress bar and a turning hint, through its LoadScreenPanel), starts the
// sequence, shows every failure, refusal and new user agreement in its own popups panel, and once the player's
// state is loaded preloads the game's scenes and switches to the first state.
//
// There is no reconnect timer: after a failure for want of network, or a restart that carried a reason, the
// connection's reachability check runs each frame and reconnects through the panel when the network is back; any
// other failure waits for the retry button. A failure while the application is paused shows nothing and marks the
// game for a restart at the resume.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "game/i_connection_watcher.h"
#include "game/login_history_tools.h"
#include "ui/root_base.h"

namespace orbisk {

class LoadScreenPanel;
namespace engine {
class TemplateLibrary;
}
class LoginPopups;

class LoginRoot : public RootBase {
 public:
  static void Describe(engine::Members<LoginRoot>& members);
  // The popups panel's template; the PC build's lies under "Pc/".
  static constexpr const char* kPopupsTemplate = "Connection/LoginPopups";

  // Where the panel of popups goes; the root's own object when empty.
  engine::Handle<engine::SceneObject> canvas;
  engine::Handle<LoadScreenPanel> panel;

  LoginPopups* Popups() const { return _loginPopups.Get(); }
  LoadScreenPanel& Panel() const;
  // The watcher that the connection manager holds while this root lives: it forwards to the root.
  const std::shared_ptr<IConnectionWatcher>& Watcher() const noexcept { return _watcher; }

  void ShowConnectionProblemWindow(ErrorMessageId error);
  // The testers' login popup in the popups panel, under the title "Debug login"; its logins connect anew. Shown at
  // the start when the setting asks for it, or from the debug builds' buttons (which call OpenDebugLogin).
  void ShowDebugLoginWindow();
  void OpenDebugLogin() { ShowDebugLoginWindow(); }
  // Shows the login history below the testers' login when it is hidden, with `login` for its logins, and hides it
  // when it is shown.
  void OpenLoginHistory(std::function<void(const LoginHistoryData&)> login);
  void StopHintsRoutine();
  // The first start of a new player, before the city: the tutorial's progress becomes 1 first, so that the intro is
  // offered once; then the intro plays until it ends or is skipped, the loading screen fades in over it, and two
  // seconds later the routine ends. Nothing when the intro is not to be offered.
  engine::Routine RunIntroIfNeeded();
  void DestroyIntroIfNeeded();
  static constexpr double kAfterIntroSeconds = 2;

  // ---- The connection's watcher.
  void SetStatus(const std::string& termKey);
  void ConnectionFail(ErrorMessageId reason);
  void ConnectionFinded(bool needReconnect);
  void LoginFailed(const Ref<LoginResponse>& response);
  void Redirect();
  void SetProgres(float progress);
  void ConnectionDone();
  std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion& license);

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  engine::Routine Run();
  engine::Routine PreloadScenesAndEnterTheCity();
  void MakePopups();
  // A template of the login scene (the PC build's variant where there is one), stretched over the canvas.
  engine::Handle<engine::SceneObject> OverTheScreen(engine::TemplateLibrary& library, std::string name);

  engine::Handle<LoginPopups> _loginPopups;
  std::shared_ptr<IConnectionWatcher> _watcher;
  // Set once the sign-in is done and the way into the city has begun.
  bool _enteringTheCity = false;
};

}  // namespace orbisk
