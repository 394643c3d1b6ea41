// The daily quests inside the quests window: the personal, alliance and premium tabs of the daily quests' window,
// one at a time, under three buttons with their badges. The window's own badge counts the daily quests while another
// tab shows. It starts on the personal quests each time the window opens.
#pragma once

#include <cstdint>
#include <string>

#include "ui/union_tab.h"

namespace orbisk {

class QuestsUnionTab : public UnionTab {
 public:
  static void Describe(engine::Members<QuestsUnionTab>& members);

  QuestsUnionTab() : UnionTab({WindowId::DailyQuests, {0, 1, 2}}, false) {}
  QuestsUnionTab(const QuestsUnionTab& other) = default;

  uint32_t GetNotificationsCount() const override;
  uint32_t GetCompletedNotificationsCount() const override;
  bool ShowNotification(int index) const;
  std::string NotificationCount(int index);
  bool ShowCompletedNotification(int index) const;
  std::string CompletedNotificationCount(int index);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  // The counts of daily tab `index`; 0 when it is not there.
  uint32_t Count(int index, bool completed) const;

  bool _isActive = false;
};

}  // namespace orbisk
