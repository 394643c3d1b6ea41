/*
 * Counts the daily quests for two levels of badges: the tab's own, which takes the manager's
 * totals and reads 0 while the tab is open, and one for each inner button, which counts a single
 * kind. The counts are read from the daily quests manager on every call and not kept here; the
 * only state is _isActive, set on activation and cleared on deactivation. While the tab is open,
 * changes reported by the manager rebind everything.
 */
#include "screens/quests/quests_union_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "state/client_daily_quests_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"

namespace orbisk {

// The bindings find the methods by these strings, and RaisePropertyChanged below repeats two of
// them, so a rename has to change both places.
void QuestsUnionTab::Describe(engine::Members<QuestsUnionTab>& members) {
  members.Base<UnionTab>()
      .Action("ShowNotification", &QuestsUnionTab::ShowNotification)
      .Action("NotificationCount", &QuestsUnionTab::NotificationCount)
      .Action("ShowCompletedNotification", &QuestsUnionTab::ShowCompletedNotification)
      .Action("CompletedNotificationCount", &QuestsUnionTab::CompletedNotificationCount);
}

uint32_t QuestsUnionTab::GetNotificationsCount() const {
  // A negative total becomes 0 before the cast: -1 as uint32_t would read 4294967295.
  return _isActive ? 0
                   : static_cast<uint32_t>(std::max(BindableBehaviour::State().DailyQuests().TotalCountQuests(), 0));
}

uint32_t QuestsUnionTab::GetCompletedNotificationsCount() const {
  return _isActive
             ? 0
             : static_cast<uint32_t>(std::max(BindableBehaviour::State().DailyQuests().TotalCountCompletedQuests(), 0));
}

// The counts are read by kind from the quests, as the daily tab at that index counts them: asking the UI manager for
// that tab would hand it back to its own window.
uint32_t QuestsUnionTab::Count(int index, bool completed) const {
  static constexpr DailyQuestKind kKinds[] = {DailyQuestKind::UserQuest, DailyQuestKind::AllianceQuest,
                                              DailyQuestKind::PremiumQuest};
  // Index 1 gives AllianceQuest; -1 or 3 answers 0 here, before kKinds could be read outside its
  // bounds.
  if (index < 0 || index > 2) return 0;
  const ClientDailyQuestsManager& quests = BindableBehaviour::State().DailyQuests();
  const int count =
      completed ? quests.GetCountCompletedQuestsByKind(kKinds[index]) : quests.GetCountQuestsByKind(kKinds[index]);
  return static_cast<uint32_t>(std::max(count, 0));
}

bool QuestsUnionTab::ShowNotification(int index) const { return Count(index, false) != 0; }

std::string QuestsUnionTab::NotificationCount(int index) {
  // Reading the number also announces the badge's visibility as changed, so the two are refreshed
  // together.
  RaisePropertyChanged("ShowNotification");
  return std::to_string(Count(index, false));
}

bool QuestsUnionTab::ShowCompletedNotification(int index) const { return Count(index, true) != 0; }

std::string QuestsUnionTab::CompletedNotificationCount(int index) {
  RaisePropertyChanged("ShowCompletedNotification");
  return std::to_string(Count(index, true));
}

void QuestsUnionTab::ActivateCore(const std::any& data) {
  // Set before the base activates, so a count read during that call is already 0.
  _isActive = true;
  UnionTab::ActivateCore(data);
  // The inner badges follow the quests' changes.
  BindableBehaviour::State().DailyQuests().ListenQuestStatusChange(Activation(),
                                                                   [this](const Ref<DailyQuestInfo>&) { RebindAll(); });
  BindableBehaviour::State().DailyQuests().ListenQuestsListRefreshed(Activation(), [this] { RebindAll(); });
}

void QuestsUnionTab::DeactivateCore() {
  _isActive = false;
  UnionTab::DeactivateCore();
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->AddDataToWindowStorage(WindowId::Quests, 2);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::QuestsUnionTab)
