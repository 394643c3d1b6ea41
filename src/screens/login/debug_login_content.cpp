/*
 * Turns the popup's bound fields and buttons into calls on one DebugLoginActions, made on first
 * need from the login services' connection. A change of host or token goes through these actions
 * and is followed by a rebind, which reads the host and token back from the connection itself. A
 * login ends in the callback handed to the actions, which sets up the history record, closes the
 * popup and then runs the function given to Init. While there is no connection there are no
 * actions either, and the buttons change nothing.
 */
#include "screens/login/debug_login_content.h"

#include "core/net_logs.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "screens/login/debug_hud_selector_content.h"
#include "screens/login/debug_login_history_content.h"
#include "screens/login/login_root.h"
#include "screens/login/login_services.h"
#include "state/player_state.h"

namespace orbisk {

void DebugLoginContent::Describe(engine::Members<DebugLoginContent>& members) {
  members.Base<PopupContent>()
      .Field("_hudSelector", &DebugLoginContent::_hudSelector)
      .Property("IsWebGLHost", &DebugLoginContent::IsWebGLHost, &DebugLoginContent::SetIsWebGLHost)
      .ForCode()
      .Property("SavedLoginHostname", &DebugLoginContent::SavedLoginHostname, &DebugLoginContent::SetSavedLoginHostname)
      .Property("SavedLoginToken", &DebugLoginContent::SavedLoginToken)
      .Property(
          "NewLoginToken", [](const DebugLoginContent&) { return std::string(); }, &DebugLoginContent::SetNewLoginToken)
      .ForCode()
      .Action("ResetHost", &DebugLoginContent::ResetHost)
      .Action("SetServerAsStaging", &DebugLoginContent::SetServerAsStaging)
      .Action("SetServerAsProduction", &DebugLoginContent::SetServerAsProduction)
      .Action("SetServerAsDev", &DebugLoginContent::SetServerAsDev)
      .Action("SetServerAsLocalhost", &DebugLoginContent::SetServerAsLocalhost)
      .Action("Login", &DebugLoginContent::Login)
      .Action("LoginNew", &DebugLoginContent::LoginNew)
      .Action("OpenHistory", &DebugLoginContent::OpenHistory);
}

// Returns null while there is no connection and keeps nothing then, so the next call tries again.
// Once made, the actions stay for the popup's life, with a callback that points back to this
// object.
DebugLoginActions* DebugLoginContent::Actions() {
  if (!_actions) {
    ConnectionManager* connection = LoginServices::Current().connection;
    if (!connection) return nullptr;
    _actions.emplace(*connection);
    _actions->Init([this] {
      // The subscription is in place before _connect runs, so the player state that the new
      // connection brings finds it waiting.
      RecordOnceSignedIn();
      CloseSelf();
      if (_connect) _connect();
    });
  }
  return &*_actions;
}

LoginHistoryTools* DebugLoginContent::History() {
  // A null result is not final: MakeTools is asked again at the next call, until the connection
  // and its token store are there.
  if (!_tools) _tools = DebugLoginHistoryContent::MakeTools();
  return _tools.get();
}

void DebugLoginContent::Init(std::function<void()> connect) {
  _connect = std::move(connect);
  if (_hudSelector) {
    // Initialised before it is hidden, so the selector already holds the current HUD kind when it
    // is shown.
    _hudSelector->Init();
    _hudSelector->Object().SetActive(false);
  }
  MakeBindReadyAndRebindAll();
}

// Reads _actions directly, since a const getter cannot create them: until something has called
// Actions() the toggle shows off.
bool DebugLoginContent::IsWebGLHost() const { return _actions && _actions->IsWebGLHost; }

void DebugLoginContent::SetIsWebGLHost(bool on) {
  if (DebugLoginActions* actions = Actions()) actions->IsWebGLHost = on;
  // Raised even when there are no actions, so that the toggle goes back to what the getter gives,
  // which is then false.
  RaisePropertyChanged("IsWebGLHost");
}

std::string DebugLoginContent::SavedLoginHostname() const {
  ConnectionManager* connection = LoginServices::Current().connection;
  return connection ? connection->ServerHostname() : std::string();
}

void DebugLoginContent::SetSavedLoginHostname(const std::string& host) {
  // Text equal to the shown host stops here, without a write or a rebind. With no connection the
  // shown host is empty, so an empty text stops here too.
  if (host == SavedLoginHostname()) return;
  if (DebugLoginActions* actions = Actions()) actions->SetSavedLoginHostname(host);
  RebindAll();
}

std::string DebugLoginContent::SavedLoginToken() const {
  ConnectionManager* connection = LoginServices::Current().connection;
  // The binding gets only the masked form; a token that is not there is masked as an empty text.
  return connection ? NetLogs::Mask(connection->LoginToken().value_or("")) : std::string();
}

void DebugLoginContent::SetNewLoginToken(const std::string& token) {
  // NewLoginToken reads back as empty, so the field may hand that empty text in again; it must not
  // wipe the stored token.
  if (token.empty()) return;
  if (DebugLoginActions* actions = Actions()) actions->SetSavedLoginToken(token);
  RebindAll();
}

void DebugLoginContent::ResetHost() {
  if (DebugLoginActions* actions = Actions()) actions->ResetHost();
  RebindAll();
}

void DebugLoginContent::SetServerAsStaging() {
  if (DebugLoginActions* actions = Actions()) actions->SetServerAsStaging();
  RebindAll();
}

void DebugLoginContent::SetServerAsProduction() {
  if (DebugLoginActions* actions = Actions()) actions->SetServerAsProduction();
  RebindAll();
}

void DebugLoginContent::SetServerAsDev() {
  if (DebugLoginActions* actions = Actions()) actions->SetServerAsDev();
  RebindAll();
}

void DebugLoginContent::SetServerAsLocalhost() {
  if (DebugLoginActions* actions = Actions()) actions->SetServerAsLocalhost();
  RebindAll();
}

void DebugLoginContent::Login() {
  if (DebugLoginActions* actions = Actions()) actions->Login();
}

// Every login from here is recorded once it has gone through, so that the tester finds the account again; a new
// player's token is known only then.
void DebugLoginContent::RecordOnceSignedIn() {
  // The call to History() also fills _tools, which the handler below copies.
  if (!History() || !Game::HasState()) return;
  // The handler has to end its own subscription, so the lifetime's definition sits in a shared
  // pointer that it can reach. Being defined under the game's lifetime, it also ends with the game
  // if the state never arrives. The handler captures the tools and not this object, because the
  // popup closes right after.
  auto pending = std::make_shared<std::optional<LifetimeDefinition>>(Lifetimes::Define(Game::Lifetime()));
  Game::State().SubscribeOnStateInitialized((*pending)->Lifetime(), [tools = _tools, pending] {
    tools->StoreCurrentLoginToken();
    // Ends the subscription after its first run, so a later initialisation of the state does not
    // store the token again through it.
    if (*pending) (*pending)->Terminate();
  });
}

void DebugLoginContent::LoginNew() {
  if (DebugLoginActions* actions = Actions()) actions->LoginNew();
}

void DebugLoginContent::OnLoginFromHistory(const LoginHistoryData& item) {
  DebugLoginActions* actions = Actions();
  if (!actions) return;
  actions->OnLoginFromHistory(item);
}

void DebugLoginContent::OpenHistory() {
  // Inactive parents are searched too, so the root is found even if an object on the way up is
  // switched off.
  if (auto root = GetComponentInParent<LoginRoot>(engine::Inactive::Include))
    root->OpenLoginHistory([this](const LoginHistoryData& item) { OnLoginFromHistory(item); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DebugLoginContent)
