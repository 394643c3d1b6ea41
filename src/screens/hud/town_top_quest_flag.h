// TownTopQuestFlag: decides when the little flag beside the recommended quest unfolds. A check that finds no window
// or popup open and a recommended quest whose goal is not already being worked on starts one attempt: the flag shows
// 3 s later, stays 15 s and folds again. A window opening, the quest's goal becoming busy or the quest going away
// folds it at once. The panel hosts the attempt's routine; every attempt lives on a lifetime of its own, so a new
// check ends the old attempt with its listeners.
#pragma once

#include <functional>
#include <optional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "protocol/messages.h"

namespace orbisk {

class CityManager;
class ClientCityManager;
class ClientResearchManager;
class UserArmyManager;

class TownTopQuestFlag {
 public:
  // What the flag reads: the recommended quest, whether a window or popup is open, and the managers whose running
  // work makes a quest's goal busy (and whose changes are listened to during an attempt).
  struct Sources {
    std::function<Ref<QuestDescriptor>()> recommendedQuest;
    std::function<bool()> controllerActive;
    ClientResearchManager* research = nullptr;
    UserArmyManager* army = nullptr;
    ClientCityManager* city = nullptr;
  };

  static constexpr double kShowDelaySeconds = 3;
  static constexpr double kShownSeconds = 15;

  TownTopQuestFlag(const Lifetime& lifetime, engine::Handle<engine::Component> panel, Sources sources);

  bool ShowQuestFlag() const noexcept { return _showQuestFlag; }
  void SubscribeOnChanged(const Lifetime& lifetime, std::function<void()> listener);
  void ValidateQuestFlag();
  // Whether the quest's goal is still open: not already being built, trained or researched. No quest is not valid.
  static bool IsValidQuest(const QuestDescriptor* quest, const ClientResearchManager* research,
                           const UserArmyManager* army, const CityManager* city);
  bool IsValidQuest(const QuestDescriptor* quest) const;
  // Ends the attempt and hides the flag without telling the listeners.
  void HideFlag();
  void TerminateQuestFlagLifetime();

 private:
  engine::Routine DelayShowQuestFlag();
  void SetShown(bool shown);
  void ListenForBusyGoal(const QuestDescriptor& quest, const Lifetime& attempt);

  Lifetime _lifetime;
  Signal<> _onChanged;
  engine::Handle<engine::Component> _townTopUIPanel;
  Sources _sources;
  bool _showQuestFlag = true;
  std::optional<LifetimeDefinition> _questFlagLifetime;
};

}  // namespace orbisk
