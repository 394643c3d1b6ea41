// ClientNotificationManager: the queue of the HUD's toasts, oldest first, at most four (the one on screen counts);
// a toast offered to a full queue is lost. It turns pushes and other managers' events into toasts: buildings built,
// research, troops, marches, private messages, items received, campaign quests and acts, satellites and ladder
// goals. A toast is stored whether or not a UI exists yet; the panel takes it out when it can show it. It also
// holds the player's push-notification preferences for the settings screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/render/color.h"
#include "gamedata/local_ticks.h"
#include "net/notify_service_listener.h"
#include "protocol/messages.h"
#include "state/client_notification.h"
#include "state/state_ui.h"

namespace orbisk {

class CampaignManager;
class GameDataStorage;

class ClientNotificationManager {
 public:
  static constexpr std::size_t QueueLimit = 4;

  // Where the toasts' facts come from. Every one may be empty: a toast that needs a missing one is not raised.
  struct Sources {
    using RarityColorSource = std::function<std::optional<engine::Color>(ItemRarityKind)>;
    using QuestTaskSource = std::function<RichText(const Ref<CampaignQuestState>&)>;
    using ActTaskSource = std::function<RichText(const Ref<CampaignActState>&)>;

    // The screens, asked which private chat is open; must live as long as the manager.
    IStateUi* Ui = nullptr;
    std::function<bool(const Ref<UserId>&)> IsPlayer;
    // A server timer still running, or none.
    std::function<Ref<TimerInfo>(const Ref<TimerId>&)> Timers;
    std::function<LocalTicks()> Now;
    // The game data, for the names of items.
    std::function<const GameDataStorage*()> Data;
    // The theme's colour of a rarity; names are left uncoloured without one.
    RarityColorSource RarityColor;
    // The task texts of a campaign quest and act, which may hold markup of our own.
    QuestTaskSource QuestTask;
    ActTaskSource ActTask;
    // A held system report by id, or none.
    std::function<Ref<ReportWrapperWithId>(std::uint64_t)> SystemReport;
  };

  ClientNotificationManager(const Lifetime& lifetime, Sources sources);

  // Listens to the pushes, then to the campaign's completions when given, for the manager's lifetime. The pushes'
  // own managers must be bound first.
  void Init(INotifyServiceListener& notifications, CampaignManager* campaign);

  // Appends the toast unless the queue is full.
  void Notify(ClientNotification notification);
  // Runs after each toast that joined the queue, until `lifetime` ends.
  void SubscribeQueued(const Lifetime& lifetime, std::function<void()> queued);
  // A text toast of ours; text from elsewhere stays literal inside it.
  void ShowCustomTextNotification(const RichText& text);
  void ShowCustomRewardNotification(NotificationEvent event, const std::vector<Ref<InventoryItem>>& items);
  bool HaveNotifications() const noexcept { return !_queueNotification.empty(); }
  std::size_t Count() const noexcept { return _queueNotification.size(); }
  // The queue from its head, as the toasts will show.
  const std::vector<Ref<ClientNotification>>& Queued() const noexcept { return _queueNotification; }
  // The head of the queue, left in it; none when empty.
  Ref<ClientNotification> GetNextNotification() const;
  // Removes that very toast when it is still queued.
  void SetNotificationIsReaded(const Ref<ClientNotification>& notification);
  void Clear() { _queueNotification.clear(); }

  const Ref<orbisk::NotificationPreferences>& NotificationPreferences() const noexcept {
    return _notificationPreferences;
  }
  void SetNotificationPreferences(const Ref<orbisk::NotificationPreferences>& preferences) {
    _notificationPreferences = preferences;
  }

  // The sources, each as its push or event delivers it.
  void OnDailyQuestStatusChanged(const Ref<DailyQuestInfo>& quest);
  void OnInventoryDelta(const Ref<InventoryDeltaNotification>& delta);
  void OnBuildingChanged(const Ref<BuildingChangedNotification>& changed);
  void OnGemFuseQueueChanged(const Ref<GemFuseQueueChangeNotification>& changed);
  void OnCraftQueueChanged(const Ref<CraftQueueChangeNotification>& changed);
  void OnResearchChanged(const Ref<ResearchChangedNotification>& changed);
  void OnCityArmyChanged(const Ref<CityArmyChangedNotification>& changed);
  void OnMarchStatusChanged(const Ref<MarchInfo>& march);
  void OnPrivateMailReceived(const Ref<PrivateMailNotification>& mail);
  // A report changed in a cache; only an unread ladder-goal report of the system cache raises toasts.
  void OnNewReportAdded(std::uint64_t reportId, bool systemReport);
  void OnCampaignQuestsCompleted(const std::vector<Ref<CampaignQuestState>>& quests);
  void OnCampaignActCompleted(const Ref<CampaignActState>& act);
  void OnSatelliteCaptured();
  void OnSatelliteLosted();
  void OnSatelliteUnderAttack();

 private:
  void Text(NotificationEvent event, const RichText& message, ClientNotification::Items items = {});
  void Reward(NotificationEvent event, const ClientNotification::Items& items);
  // Whether a timer is missing or no longer known.
  bool TimerGone(const Ref<TimerId>& timer) const;
  std::string ItemName(std::string_view itemId) const;
  RichText RarityColored(const std::string& itemId) const;
  void Campaign(NotificationEvent event, const RichText& task);

  Lifetime _lifetime;
  Sources _sources;
  std::vector<Ref<ClientNotification>> _queueNotification;
  Signal<> _queued;
  Ref<orbisk::NotificationPreferences> _notificationPreferences;
};

}  // namespace orbisk
