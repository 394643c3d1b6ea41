// UpgradingInProcessContent: the build queue is taken. Shows the running build (or demolition) with its time left,
// and offers to speed it up in the shop or, once little is left, to finish it for free. It closes itself when that
// timer ends. ResearchInProcessContent is its twin for a running research, whose button leads to it.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"

namespace orbisk {

enum class ProcessState : int32_t { Boost = 0, BoostForFree = 1, Finished = 2 };
ORBISK_ENUM_NAMES(ProcessState, Boost, BoostForFree, Finished)

class UpgradingInProcessContent : public PopupContent {
 public:
  static void Describe(engine::Members<UpgradingInProcessContent>& members);

  void Open(const std::any& data) override;

  ProcessState CurrentState() const noexcept { return _processState; }
  // Follows the running build: inside the free window the free finish is offered; none left closes the popup.
  void Tick();
  std::string TimerValue() const;
  // The header: the term filled with the building's name and its next level, or the demolition's.
  std::string TitleText(const std::string& localeId);

  void OnBoostClick_ShowTimeBoostShop();
  void OnBoostFreeClick();

 protected:
  void Show(const std::any& data) override;

 private:
  engine::Routine Refresh();
  Ref<TimerInfo> FindBuildTimer() const;
  void SetState(ProcessState state);

  ProcessState _processState = ProcessState::Boost;
  std::string _headerText;
  Ref<TimerInfo> _currentTimer;
};

class ResearchInProcessContent : public PopupContent {
 public:
  static void Describe(engine::Members<ResearchInProcessContent>& members);

  void OnGoToProcessClick();

 protected:
  void Show(const std::any& data) override;
};

}  // namespace orbisk
