/*
 * Keeps the loading screen's bound values and tells the bindings when one changes: setters store
 * first, then raise the property by name, so a rebinding reads the new value. The turning hint is
 * driven by one action made at creation, which the timeline repeats until a stop removes it. The
 * login root drives the panel from outside.
 */
#include "screens/login/load_screen_panel.h"

#include "core/random.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "screens/login/login_root.h"
#include "screens/login/login_services.h"

namespace orbisk {

void LoadScreenPanel::Describe(engine::Members<LoadScreenPanel>& members) {
  members.Property("Progress", [](const LoadScreenPanel& self) { return self._progress; })
      .Property("Status", [](const LoadScreenPanel& self) { return self._statusString; })
      .Property("Hint", [](const LoadScreenPanel& self) { return self._connectionProgressHint; })
      .Property("HasHint", [](const LoadScreenPanel& self) { return !self._connectionProgressHint.empty(); })
      .ForCode()
      .Property("Version", [](const LoadScreenPanel& self) { return self._versionText; })
      .Property("Server", [](const LoadScreenPanel& self) { return self._serverText; })
      .Property("IsDebug", [](const LoadScreenPanel&) { return Game::IsDebug(); })
      .Action("OpenDebugLogin", &LoadScreenPanel::OpenDebugLogin);
}

void LoadScreenPanel::OpenDebugLogin() {
  if (!Game::IsDebug()) return;
  if (auto root = GetComponentInParent<LoginRoot>(engine::Inactive::Include)) root->OpenDebugLogin();
}

void LoadScreenPanel::OnCreated() {
  // Kept as a member because removal from the timeline is by this same action object.
  _setConnectionHintAction = ActionTimeline::MakeAction([this] { ShowHint(); });
}

void LoadScreenPanel::OnDestroyed() { StopHintsRoutine(); }

void LoadScreenPanel::ShowHint() {
  IRandom* random = LoginServices::Current().random;
  static Random own;
  // The upper bound is exclusive: with 15 hints the call is Range(1, 16) and the term numbers run
  // from 1 to 15. The static generator serves when the services hold none.
  const int number = (random ? *random : static_cast<IRandom&>(own)).Range(1, kHints + 1);
  _connectionProgressHint = LocalizationTerms::Get("ConnectionProgressHint_" + std::to_string(number));
  RaisePropertyChanged("Hint");
  RaisePropertyChanged("HasHint");
}

void LoadScreenPanel::ResumeHints() {
  if (ActionTimeline* timeline = LoginServices::Current().timeline)
    timeline->AddAction(Existence(), _setConnectionHintAction, 0, kHintSeconds);
}

void LoadScreenPanel::StartHintsRoutine() {
  ResumeHints();
  SetProgres(0.01f);
  SetStatus(LocalizationTerms::Get("UnpackingResources"));
}

// The action is removed before the test for an empty hint, so a stop that comes before the first
// hint still ends the turning. A repeated stop raises no change.
void LoadScreenPanel::StopHintsRoutine() {
  if (ActionTimeline* timeline = LoginServices::Current().timeline; timeline && _setConnectionHintAction)
    timeline->RemoveAllActionOccurrences(_setConnectionHintAction);
  if (_connectionProgressHint.empty()) return;
  _connectionProgressHint.clear();
  RaisePropertyChanged("Hint");
  RaisePropertyChanged("HasHint");
}

void LoadScreenPanel::SetStatus(std::string status) {
  _statusString = std::move(status);
  RaisePropertyChanged("Status");
}

// The value replaces the old one and is not clamped. A caller that wants to add does the sum
// itself, as the login root does while preloading: at 0.5 with a step of 0.1 it passes 0.6.
void LoadScreenPanel::SetProgres(float progress, bool) {
  _progress = progress;
  RaisePropertyChanged("Progress");
}

void LoadScreenPanel::SetDebugLines(std::string version, std::string server) {
  _versionText = std::move(version);
  _serverText = std::move(server);
  RaisePropertyChanged("Version");
  RaisePropertyChanged("Server");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LoadScreenPanel)
