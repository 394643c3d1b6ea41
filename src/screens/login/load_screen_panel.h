// LoadScreenPanel: the loading screen's progress bar, status line and turning hint. The hint changes every four
// seconds on the game's action timeline while the client connects and unpacks its resources, drawn uniformly from
// the fifteen "ConnectionProgressHint_" terms (the same one may follow itself). The version and server lines are
// the holder's to fill; the panel leaves them as they are.
#pragma once

#include <string>

#include "state/action_timeline.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class LoadScreenPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LoadScreenPanel>& members);
  static constexpr int kHints = 15;
  static constexpr float kHintSeconds = 4;

  // Turns the hint (the first on the timeline's next run), sets the bar to 0.01 and the status to the unpacking
  // text. A second start without a stop adds the hint action again; one stop removes both.
  void StartHintsRoutine();
  // Only turns the hint again, leaving bar and status as they are (a reconnect).
  void ResumeHints();
  // Removes every occurrence of the hint action from the timeline and empties the hint.
  void StopHintsRoutine();
  void Reset() { StopHintsRoutine(); }
  void SetStatus(std::string status);
  // `add` is not used: the bar shows `progress`, 0 to 1.
  void SetProgres(float progress, bool add = false);
  float Progress() const noexcept { return _progress; }
  const std::string& Status() const noexcept { return _statusString; }
  const std::string& Hint() const noexcept { return _connectionProgressHint; }
  // Shows a newly drawn hint now.
  void ShowHint();
  // The debug lines; empty hides them.
  void SetDebugLines(std::string version, std::string server);
  // The debug builds' way to the testers' login panel.
  void OpenDebugLogin();

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::string _statusString, _connectionProgressHint, _versionText, _serverText;
  float _progress = 0;
  ActionTimeline::Action _setConnectionHintAction;
};

}  // namespace orbisk
