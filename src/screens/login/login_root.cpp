#include "screens/login/login_root.h"

#include <memory>

#include "core/catch.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "game/i_game_life.h"
#include "game/settings_helper.h"
#include "game/settings_manager.h"
#include "game/state_manager.h"
#include "game/watcher_relay.h"
#include "model/localization/localization_terms.h"
#include "screens/login/debug_login_content.h"
#include "screens/login/debug_login_history_content.h"
#include "screens/login/license_consent_content.h"
#include "screens/login/load_screen_panel.h"
#include "screens/login/login_popups.h"
#include "screens/login/login_response_content.h"
#include "screens/login/login_services.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

using engine::NextFrame;

ConnectionManager* Connection() { return LoginServices::Current().connection; }

}  // namespace

void LoginRoot::Describe(engine::Members<LoginRoot>& members) {
  members.Base<RootBase>().Field("canvas", &LoginRoot::canvas).Field("panel", &LoginRoot::panel);
}

LoadScreenPanel& LoginRoot::Panel() const {
  if (!panel) throw ObjectDisposedError("The login screen has no loading panel");
  return *panel;
}

void LoginRoot::OnCreated() {
  _watcher = std::make_shared<WatcherRelay<LoginRoot>>(engine::HandleOf(*this));
  if (panel && Game::IsDebug()) {
    const ConnectionManager* connection = Connection();
    panel->SetDebugLines("version : " + SettingsHelper::BuildVersion(),
                         "Server : " + (connection ? connection->ServerHostname() : std::string()));
  }
}

void LoginRoot::OnStart() { StartRoutine(Run()); }

void LoginRoot::OnDestroyed() {
  StopHintsRoutine();
  if (ConnectionManager* connection = Connection(); connection && connection->ActiveWatcher() == _watcher)
    connection->SetActiveWatcher(nullptr);
}

engine::Handle<engine::SceneObject> LoginRoot::OverTheScreen(engine::TemplateLibrary& library, std::string name) {
  if (Game::IsPCVersion() &&
      std::filesystem::exists(library.Root() / (std::string(UIManager::kPcLayoutFolder) + name + ".xml")))
    name = std::string(UIManager::kPcLayoutFolder) + name;
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(name), canvas ? canvas : ObjectHandle());
  auto& rect = instance.root->Transform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
  return instance.root;
}

void LoginRoot::MakePopups() {
  for (const auto& other : engine::Stage::Current().FindObjectsOfType<LoginPopups>())
    if (other->Object().ActiveInHierarchy()) other->Object().Destroy();
  engine::TemplateLibrary* library = LoginServices::Current().templates;
  if (!library) return;
  try {
    _loginPopups = OverTheScreen(*library, kPopupsTemplate)->GetComponent<LoginPopups>();
  } catch (...) {
    Log::Exception(std::current_exception(), this);
  }
  if (!_loginPopups) return;
  _loginPopups->HidePopups();
  // A refused login keeps the title set last; before any, the popups speak of a connection problem.
  _loginPopups->SetPopupsTitle(LocalizationTerms::Get("ServerError"));
  _loginPopups->SetReconnectAction([panel = panel] {
    if (panel) panel->ResumeHints();
  });
}

engine::Routine LoginRoot::Run() {
  co_await NextFrame{};
  if (ConnectionManager* connection = Connection()) connection->SetActiveWatcher(_watcher);
  Panel().SetProgres(0.01f);
  MakePopups();
  if (Game::LastError() != ErrorMessageId::Empty) {
    ShowConnectionProblemWindow(Game::LastError());
    if (ConnectionManager* connection = Connection()) connection->StartPingRoutine();
    Game::SetLastError(ErrorMessageId::Empty);
    co_return;
  }
  Panel().StartHintsRoutine();
  co_await NextFrame{};
  // The bundles' headers come before the first connection; the bar follows them.
  if (const auto& loadHeaders = LoginServices::Current().loadBundleHeaders) {
    auto ended = std::make_shared<bool>(false);
    loadHeaders(Existence(), [this, ended](float progress) {
      Panel().SetProgres(progress);
      if (progress >= 1.0f) *ended = true;
    });
    co_await engine::WaitUntil{[ended] { return *ended; }};
  }
  Panel().SetStatus({});
  // The testers' popup starts the connection itself, with the server and the account chosen there.
  if (Game::Settings().ShowDebugLoginWnd) {
    ShowDebugLoginWindow();
    co_return;
  }
  if (ConnectionManager* connection = Connection()) connection->Connect();
}

void LoginRoot::ShowDebugLoginWindow() {
  if (!_loginPopups) return;
  _loginPopups->SetPopupsTitle("Debug login");
  _loginPopups->ShowDebugLogin();
  _loginPopups->DebugLoginPopup()->Open({});
}

void LoginRoot::OpenLoginHistory(std::function<void(const LoginHistoryData&)> login) {
  DebugLoginHistoryContent* history = _loginPopups ? _loginPopups->LoginHistoryPopup() : nullptr;
  if (!history) return;
  if (history->IsShowing()) {
    history->CloseSelf();
    return;
  }
  history->Open({});
  history->Init(std::move(login));
}

void LoginRoot::StopHintsRoutine() {
  if (panel) panel->StopHintsRoutine();
}

void LoginRoot::ShowConnectionProblemWindow(ErrorMessageId error) {
  StopHintsRoutine();
  Panel().SetStatus(LocalizationTerms::Get("OnConnectionFailedKey"));
  if (!_loginPopups) return;
  _loginPopups->SetPopupsTitle(LocalizationTerms::Get("ServerError"));
  _loginPopups->ShowResponse();
  _loginPopups->LoginResponse().Open(error);
}

void LoginRoot::SetStatus(const std::string& termKey) { Panel().SetStatus(LocalizationTerms::Get(termKey)); }

void LoginRoot::ConnectionFail(ErrorMessageId reason) {
  // Once the sign-in has loaded the player's state, the game holds a state that the lost connection has ended. As
  // the city's interface does, the login then starts the game again: it neither goes on into a city whose every call
  // would be lost, nor signs in a second time into the same game (whose second state starts the game again, and the
  // login of that game signs in again, without end).
  if (_enteringTheCity || (Game::HasState() && Game::State().Initialized())) {
    if (Game::OnPause()) {
      Game::SetShouldRestartGameAfterPause(true);
      return;
    }
    if (Game::LastError() == ErrorMessageId::Empty) Game::SetLastError(reason);
    Game::Root().RestartGame();
    return;
  }
  if (Game::OnPause()) {
    Game::SetShouldRestartGameAfterPause(true);
  } else {
    ShowConnectionProblemWindow(reason);
  }
  if (reason == ErrorMessageId::NoInternetConnection)
    if (ConnectionManager* connection = Connection()) connection->StartPingRoutine();
}

void LoginRoot::ConnectionFinded(bool needReconnect) {
  if (!_loginPopups) {
    if (needReconnect)
      if (ConnectionManager* connection = Connection()) connection->Connect();
    return;
  }
  if (needReconnect) {
    _loginPopups->TryReconnect(&_loginPopups->Object());
  } else {
    _loginPopups->HidePopups();
  }
}

void LoginRoot::LoginFailed(const Ref<LoginResponse>& response) {
  if (_loginPopups) {
    _loginPopups->ShowResponse();
    _loginPopups->LoginResponse().Open(response);
  }
  StopHintsRoutine();
}

void LoginRoot::Redirect() {
  if (ConnectionManager* connection = Connection()) connection->Connect();
}

void LoginRoot::SetProgres(float progress) { Panel().SetProgres(progress); }

// The way into the city ends with the game it leads into: a game restarted on the way has a login of its own.
void LoginRoot::ConnectionDone() {
  _enteringTheCity = true;
  StartRoutine(PreloadScenesAndEnterTheCity(), Game::Lifetime());
}

std::shared_ptr<IPromiseTask<bool>> LoginRoot::LicenseAgreementUpdate(const LicenseAgreementVersion& license) {
  auto own = PromiseTask<bool>::Create(&Game::Dispatcher());
  if (!_loginPopups || !_loginPopups->licenseConsentPopup) {
    Log::Error("No popup to ask for the new user agreement");
    own->Resolve(false);
    return own;
  }
  _loginPopups->SetPopupsTitle(LocalizationTerms::Get("PrivacyConsentTitle"));
  _loginPopups->ShowConsent();
  auto answer = _loginPopups->LicenseConsentPopup().OpenForAction(license);
  answer->Then(Existence(), [this, own](bool accepted) {
    if (accepted) {
      _loginPopups->HidePopups();
      own->Resolve(true);
      return;
    }
    // The login does not go on without the agreement: the sequence stops before it hears the answer.
    if (ConnectionManager* connection = Connection()) connection->StopConnection();
    const ErrorMessageId refused = _loginPopups->LicenseConsentPopup().RefusedError();
    own->Resolve(false);
    if (refused == ErrorMessageId::Empty) {
      _loginPopups->HidePopups();
      _loginPopups->Quit();
      return;
    }
    // A refusal by the server is shown before the application ends; the popup's one button quits.
    Log::Warning("The server refused the user agreement: " + std::string(EnumName(refused)));
    StopHintsRoutine();
    _loginPopups->SetPopupsTitle(LocalizationTerms::Get("ServerError"));
    _loginPopups->SetQuitOnClose(true);
    _loginPopups->ShowResponse();
    _loginPopups->LoginResponse().Open(refused);
  });
  return own;
}

engine::Routine LoginRoot::PreloadScenesAndEnterTheCity() {
  StateManager* states = LoginServices::Current().states;
  if (!states) co_return;
  auto preload = states->PreloadScenes([panel = panel](float step) {
    if (panel) panel->SetProgres(panel->Progress() + step);
  });
  co_await preload;
  co_await NextFrame{};
  Analytics::LogBundlesLoaded();
  StopHintsRoutine();
  co_await RunIntroIfNeeded();
  DestroyIntroIfNeeded();
  states->SwitchToFirstState();
  Analytics::LogCityOpenedFirstTimeEvent();
}

engine::Routine LoginRoot::RunIntroIfNeeded() {
  const LoginServices::Intro& intro = LoginServices::Current().intro;
  if (!intro.show || !intro.make || !intro.inProgress || !intro.show()) co_return;
  if (intro.updateTutorialProgress) intro.updateTutorialProgress(1);
  if (!intro.make()) co_return;
  // The film is drawn in the world, which lies under every canvas: the loading screen steps aside while it plays.
  const bool panelShown = panel && panel->Object().ActiveSelf();
  if (panelShown) panel->Object().SetActive(false);
  co_await engine::WaitWhile{[&intro] { return intro.inProgress && intro.inProgress(); }};
  if (StateManager* states = LoginServices::Current().states) {
    auto faded = std::make_shared<bool>(false);
    states->PreloaderFadeIn([faded] { *faded = true; });
    co_await engine::WaitUntil{[faded] { return *faded; }};
  }
  if (panelShown && panel) panel->Object().SetActive(true);
  co_await engine::WaitSeconds{kAfterIntroSeconds};
}

void LoginRoot::DestroyIntroIfNeeded() {
  if (const auto& destroy = LoginServices::Current().intro.destroy) destroy();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LoginRoot)
