// PlayerState: the signed-in player's client state, made on each "Game" lifetime with its managers on that same
// lifetime, so that a restart drops the whole state at once. Load takes the login snapshot: it subscribes the
// managers to the pushes first (so no push finds a manager without its listener), hands each its part of the
// snapshot, queues the managers that fetch more for the one-at-a-time start-up, then marks the state ready.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/signal.h"
#include "engine/scene/routine_provider.h"
#include "net/notify_service_listener.h"
#include "protocol/messages.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/bank_offers_manager.h"
#include "state/campaign_manager.h"
#include "state/city_buttons_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_alliance_shop_manager.h"
#include "state/client_boosters_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_chat_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/client_chest_manager.h"
#include "state/client_city_manager.h"
#include "state/client_counselor_manager.h"
#include "state/client_daily_quests_manager.h"
#include "state/client_equipment.h"
#include "state/client_forge_queue.h"
#include "state/client_free_shield_manager.h"
#include "state/client_gacha_chest_manager.h"
#include "state/client_hero_manager.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/client_joint_attack_manager.h"
#include "state/client_notification_manager.h"
#include "state/client_quests_manager.h"
#include "state/client_research_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/events_calendar_manager.h"
#include "state/kingdoms_map_manager.h"
#include "state/mail_contacts_manager.h"
#include "state/map/map_manager.h"
#include "state/map/orbisk_context_provider.h"
#include "state/pvp_ranking_manager.h"
#include "state/reinforcement_manager.h"
#include "state/reports_manager.h"
#include "state/rpc_source.h"
#include "state/satellites_manager.h"
#include "state/schedule_initialize_manager.h"
#include "state/server_maintenance_manager.h"
#include "state/social_manager.h"
#include "state/state_tutorial.h"
#include "state/state_ui.h"
#include "state/user_army_manager.h"

namespace orbisk {

class FrameDispatcher;
class IStateSwitcher;
class RateAppService;
class RequirementsManager;
class SettingsManager;
namespace engine {
class PreferenceStore;
}

class PlayerState {
 public:
  struct Services {
    // The game's routines; outlives the state.
    engine::IRoutineProvider& Routines;
    // The server-aligned clock of the game.
    ClientInventory::Clock Now;
    // The game's delayed and repeating actions, for the inventory's projection; none in tests that need none.
    ActionTimeline* Timeline = nullptr;
    // The game data of this login; the researches never studied are filled from it.
    std::function<const GameDataStorage*()> Data;
    // The game's running server timers.
    ClientBoostersManager::TimerLookup Timers;
    // The game's table of server timers, filled from the snapshot and kept by the timer pushes; none in tests that
    // need none. Outlives the state.
    TimerManager* TimerTable = nullptr;
    // Where the player's id is kept as "UserId"; none in tests that need none. Outlives the state.
    engine::PreferenceStore* Prefs = nullptr;
    // Installs the requirements checker built over this player's managers for the whole game.
    std::function<void(std::shared_ptr<RequirementsManager>)> InstallRequirements;
    // The request client of the current connection; none while there is none (the managers then send nothing).
    RpcSource Rpc;
    // The device's clock, for the events calendar; the system's when none. Outlives the state.
    const IWallClock* Wall = nullptr;
    // The player's settings, for the chat's language; English when none. Outlives the state.
    SettingsManager* Settings = nullptr;
    // The device's time zone, for the texts of moments; the system's when none. Outlives the state.
    const ITimeZone* Zone = nullptr;
    // For the toasts: the theme's colour of a rarity, and the task texts of campaign quests and acts. Without the
    // colours names stay uncoloured; without the texts the campaign's own (CampaignQuestStateEx::GetTask) serve.
    ClientNotificationManager::Sources::RarityColorSource RarityColor;
    ClientNotificationManager::Sources::QuestTaskSource QuestTask;
    ClientNotificationManager::Sources::ActTaskSource ActTask;
    // Plays another game account from now on: keeps its login token and restarts the game.
    std::function<void(const std::string& token)> RestoreAccount;
    // For the counselor: whether a tutorial runs, and its end; without them none runs.
    std::function<bool()> TutorialInProgress;
    std::function<void(const Lifetime&, std::function<void()>)> ListenTutorialFinished;
    // Every running server timer, in the order they became known, for the daily quests' countdown.
    ClientDailyQuestsManager::AllTimers AllTimers;
    // The game's icons, for the league icons; none while there are none.
    PVPRankingManager::Icons Icons;
    // What the kingdom map and the map of all kingdoms need besides the state.
    MapServices Map;
    // Sees each report fetched after its push (the rate-the-app prompt); none when nothing looks.
    ReportsManager::FetchedReport ReportFetched;
    // Completed switches of game state, and the dispatcher's next pass, for the chests' start-up; none in tests
    // that need none. Both outlive the state.
    IStateSwitcher* States = nullptr;
    FrameDispatcher* Frames = nullptr;
    // Opens the popup of a coming maintenance; false while there is no UI (the announcement then waits).
    ServerMaintenanceManager::OpenPopup OpenMaintenancePopup;
    // The purchase service's readiness, for the bank's one automatic special offer; none makes no such attempt.
    PurchaseReadiness* Purchases = nullptr;
    // Starts the push notifications, for a player past the tutorial's first step; none starts nothing.
    std::function<void()> InitPushNotifications;
    // The rate-the-app prompt, which hears the pushes of the player's successes after their managers; none asks
    // nothing. Outlives the state.
    RateAppService* RateApp = nullptr;
  };

  PlayerState(const Lifetime& lifetime, Services services);
  PlayerState(const PlayerState&) = delete;
  PlayerState& operator=(const PlayerState&) = delete;

  // Once per "Game" lifetime, with the push listener of the current connection. Does not catch: a failing manager
  // stops the hand-out there and the state stays not initialized. InvalidOperationError when a requirements
  // checker is to be installed and there are no game data.
  void Load(const Ref<UserFullState>& state, INotifyServiceListener& notifications);
  void SetState(const Ref<UserFullState>& state);
  void SubscribeServerNotifications(INotifyServiceListener& notifications);
  void SubscribeMapNotifications(INotifyServiceListener& notifications);

  // The guided tutorial, made after the state on the same lifetime; it must live as long as that lifetime. It gets
  // the snapshot's progress at once when the state is loaded already. Before it is attached, the tutorial counts
  // as not running (or as Services::TutorialInProgress says).
  void AttachTutorial(IStateTutorial& tutorial);
  bool TutorialInProgress() const;
  // The snapshot's progress record; none before the snapshot.
  const Ref<orbisk::TutorialProgress>& TutorialProgress() const noexcept { return _tutorialProgress; }

  // Fires once, at the end of Load; a listener subscribed after that is never called.
  void SubscribeOnStateInitialized(const Lifetime& lifetime, std::function<void()> listener);
  bool Initialized() const noexcept { return _initialized; }

  const Ref<UserInfoCropped>& StartUserInfo() const noexcept { return _startUserInfo; }
  bool HaveSurvey() const noexcept { return _haveSurvey; }
  void SetHaveSurvey(bool value) noexcept { _haveSurvey = value; }
  // False for a null id.
  bool IsPlayer(const Ref<UserId>& id) const;
  // The name without NUL characters; empty when there is none.
  std::string PlayerName() const;
  // The player's avatar; 0 before the snapshot or when it carries none.
  std::uint32_t AvatarId() const;
  // The device's clock and time zone that the state was given; the system's when none.
  const IWallClock& WallClock() const;
  const ITimeZone& TimeZone() const;

  ScheduleInitializeManager& Schedule() const noexcept { return *_schedule; }
  ClientBoostsBag& BoostsBag() const noexcept { return *_boostsBag; }
  ClientCityManager& City() const noexcept { return *_city; }
  UserArmyManager& UserArmy() const noexcept { return *_userArmy; }
  ClientResearchManager& ResearchLab() const noexcept { return *_researchLab; }
  ClientHeroManager& Hero() const noexcept { return *_hero; }
  ClientHeroSkillsManager& HeroSkills() const noexcept { return *_heroSkills; }
  ClientInventory& Inventory() const noexcept { return *_inventory; }
  ClientVipStatusManager& VipStatusManager() const noexcept { return *_vipStatus; }
  ClientBoostersManager& Boosters() const noexcept { return *_boosters; }
  ClientFreeShieldManager& FreeShieldManager() const noexcept { return *_freeShield; }
  ClientCraftQueue& CraftQueue() const noexcept { return *_craftQueue; }
  ClientGemFuseQueue& GemFuseQueue() const noexcept { return *_gemFuseQueue; }
  ClientAllianceShopManager& AllianceShop() const noexcept { return *_allianceShop; }
  ClientJointAttackManager& JointAttackManager() const noexcept { return *_jointAttacks; }
  orbisk::ReinforcementManager& ReinforcementManager() const noexcept { return *_reinforcements; }
  orbisk::ReportsManager& ReportsManager() const noexcept { return *_reports; }
  ClientChestManager& ChestManager() const noexcept { return *_chests; }
  orbisk::ServerMaintenanceManager& ServerMaintenanceManager() const noexcept { return *_maintenance; }
  ClientGachaChestManager& GachaChestManager() const noexcept { return *_gacha; }
  orbisk::BankOffersManager& BankOffersManager() const noexcept { return *_bankOffers; }
  // Where the managers' calls to the screens wait until the application attaches its UI.
  StateUiFront& Ui() const noexcept { return *_ui; }
  CampaignManager& Campaign() const noexcept { return *_campaign; }
  orbisk::CityButtonsManager& CityButtonsManager() const noexcept { return *_cityButtons; }
  ClientQuestsManager& Quests() const noexcept { return *_quests; }
  EventsCalendarManager& EventsCalendar() const noexcept { return *_eventsCalendar; }
  ClientChatModerationManager& ModerationManager() const noexcept { return *_moderation; }
  ClientChatManager& ChatManager() const noexcept { return *_chat; }
  orbisk::MailContactsManager& MailContactsManager() const noexcept { return *_mail; }
  ClientNotificationManager& NotificationManager() const noexcept { return *_notifications; }
  orbisk::SocialManager& SocialManager() const noexcept { return *_social; }
  ClientCounselorManager& CounselorManager() const noexcept { return *_counselor; }
  orbisk::AlliancesManager& AlliancesManager() const noexcept { return *_alliances; }
  ClientAllianceHallManager& AllianceHallManager() const noexcept { return *_allianceHalls; }
  SatellitesManager& SatelliteManager() const noexcept { return *_satellites; }
  ClientDailyQuestsManager& DailyQuests() const noexcept { return *_dailyQuests; }
  ClientEquipment& Equipment() const noexcept { return *_equipment; }
  orbisk::PVPRankingManager& PVPRankingManager() const noexcept { return *_pvpRanking; }
  // The player's rank in the alliance; NotAMember before the snapshot.
  AllianceMemberRank AllianceRank() const noexcept {
    return _startUserInfo ? _startUserInfo->Rank : AllianceMemberRank::NotAMember;
  }
  // The kingdom map's model and its front to the map's view.
  // Made on first use.
  orbisk::MapManager& MapManager() const;
  orbisk::KingdomsMapManager& KingdomsMapManager() const noexcept { return *_kingdomsMap; }

 private:
  std::vector<Analytics::Amount> DailyBonusSlots(std::int32_t day, std::int32_t week) const;

  void SubscribeAllianceNotifications(INotifyServiceListener& notifications);
  void SubscribeRatePrompt(INotifyServiceListener& notifications, RateAppService& rate);
  // Whether a queue's timer still runs: named, and known to the game's timers.
  bool TimerRunning(const Ref<TimerId>& timer) const;

  Lifetime _lifetime;
  Services _services;
  bool _initialized = false;
  bool _haveSurvey = false;
  Signal<> _stateInitialized;
  Ref<UserInfoCropped> _startUserInfo;
  std::unique_ptr<StateUiFront> _ui;
  std::unique_ptr<ScheduleInitializeManager> _schedule;
  std::unique_ptr<ClientBoostsBag> _boostsBag;
  std::unique_ptr<ClientCityManager> _city;
  std::unique_ptr<UserArmyManager> _userArmy;
  std::unique_ptr<ClientResearchManager> _researchLab;
  std::unique_ptr<ClientHeroManager> _hero;
  std::unique_ptr<ClientHeroSkillsManager> _heroSkills;
  std::unique_ptr<ClientInventory> _inventory;
  std::unique_ptr<ClientVipStatusManager> _vipStatus;
  std::unique_ptr<ClientBoostersManager> _boosters;
  std::unique_ptr<ClientFreeShieldManager> _freeShield;
  std::unique_ptr<ClientCraftQueue> _craftQueue;
  std::unique_ptr<ClientGemFuseQueue> _gemFuseQueue;
  std::unique_ptr<CampaignManager> _campaign;
  std::unique_ptr<orbisk::CityButtonsManager> _cityButtons;
  std::unique_ptr<ClientQuestsManager> _quests;
  std::unique_ptr<EventsCalendarManager> _eventsCalendar;
  std::unique_ptr<ClientAllianceShopManager> _allianceShop;
  std::unique_ptr<ClientJointAttackManager> _jointAttacks;
  std::unique_ptr<orbisk::ReinforcementManager> _reinforcements;
  std::unique_ptr<ClientChatModerationManager> _moderation;
  std::unique_ptr<ClientChatManager> _chat;
  std::unique_ptr<orbisk::MailContactsManager> _mail;
  std::unique_ptr<ClientNotificationManager> _notifications;
  std::unique_ptr<orbisk::SocialManager> _social;
  std::unique_ptr<ClientCounselorManager> _counselor;
  std::unique_ptr<ClientEquipment> _equipment;
  std::unique_ptr<ClientDailyQuestsManager> _dailyQuests;
  std::unique_ptr<orbisk::AlliancesManager> _alliances;
  std::unique_ptr<ClientAllianceHallManager> _allianceHalls;
  std::unique_ptr<SatellitesManager> _satellites;
  std::unique_ptr<orbisk::PVPRankingManager> _pvpRanking;
  std::unique_ptr<orbisk::ReportsManager> _reports;
  std::unique_ptr<ClientChestManager> _chests;
  std::unique_ptr<orbisk::ServerMaintenanceManager> _maintenance;
  std::unique_ptr<ClientGachaChestManager> _gacha;
  std::unique_ptr<orbisk::BankOffersManager> _bankOffers;
  IStateTutorial* _tutorial = nullptr;
  Ref<orbisk::TutorialProgress> _tutorialProgress;
  std::unique_ptr<OrbiskContextProvider> _mapProvider;
  mutable std::unique_ptr<orbisk::MapManager> _mapManager;
  std::unique_ptr<orbisk::KingdomsMapManager> _kingdomsMap;
};

}  // namespace orbisk
