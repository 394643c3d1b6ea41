// ClientNotification: one toast of the HUD. A text toast carries its message (markup of our own, with any player's
// or server's text escaped inside it); a reward toast carries the items, and the panel supplies its caption.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"

namespace orbisk {

enum class NotificationKind : std::int32_t { TextNotification = 0, RewardNotification = 1, FullscreenNotification = 2 };
ORBISK_ENUM_NAMES(NotificationKind, TextNotification, RewardNotification, FullscreenNotification)

// What happened: selects the toast's sound and its reward caption.
enum class NotificationEvent : std::int32_t {
  None = 0,
  DailyQuestCompleted = 1,
  DailyQuestCollected = 2,
  QuestCompleted = 3,
  BuildingBuilded = 4,
  BuildingUpgraded = 5,
  GemFused = 6,
  ItemCrafted = 7,
  ResearchFinished = 8,
  ArmyResurrected = 9,
  ArmyHealed = 10,
  ArmyTrained = 11,
  MarchDestination = 12,
  MarchReturned = 13,
  PrivateMailReceived = 14,
  CardApplied = 15,
  ConvoyArrived = 16,
  DailyChestOpened = 17,
  LootChestOpened = 18,
  MarchArrived = 19,
  Purchased = 20,
  Ladder = 21,
  CampaignQuestCompleted = 22,
  CampaignActCompleted = 23,
};
ORBISK_ENUM_NAMES(NotificationEvent, None, DailyQuestCompleted, DailyQuestCollected, QuestCompleted, BuildingBuilded,
                  BuildingUpgraded, GemFused, ItemCrafted, ResearchFinished, ArmyResurrected, ArmyHealed, ArmyTrained,
                  MarchDestination, MarchReturned, PrivateMailReceived, CardApplied, ConvoyArrived, DailyChestOpened,
                  LootChestOpened, MarchArrived, Purchased, Ladder, CampaignQuestCompleted, CampaignActCompleted)

class ClientNotification {
 public:
  using Items = std::vector<Ref<InventoryItem>>;

  // A text toast, with items when given.
  ClientNotification(NotificationEvent event, RichText message, Items items = {})
      : Message(std::move(message)),
        NotificationKind(NotificationKind::TextNotification),
        NotificationEvent(event),
        _items(std::move(items)) {}
  // A reward toast.
  ClientNotification(NotificationEvent event, Items items)
      : NotificationKind(NotificationKind::RewardNotification), NotificationEvent(event), _items(std::move(items)) {}

  RichText Message;
  orbisk::NotificationKind NotificationKind;
  orbisk::NotificationEvent NotificationEvent;

  const Items& Reward() const noexcept { return _items; }

 private:
  Items _items;
};

}  // namespace orbisk
