/*
 * Builds the managers that hold the signed-in player's state, fills them from the server's full
 * snapshot and then keeps them current from its pushes. The constructor wires the managers to one
 * another and to the host's services, many of them through closures that look the other side up
 * only when called. Load registers the push handlers first, then applies the snapshot through
 * SetState, and finally sets the initialized flag and fires its signal. The handlers rely on their
 * order of registration: a manager takes its push before the toasts and the rating prompt hear of
 * it. The user record and the map model are shared by many of these paths, and the map model is
 * made on first use.
 */
#include "state/player_state.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/time_between.h"
#include "engine/prefs/preference_store.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "model/progression/campaign_texts.h"
#include "protocol/city/item_id.h"
#include "services/analytics/analytics.h"
#include "services/support/rate_app_service.h"
#include "state/daily_bonus_loot.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_alliance_hall_manager.h"
#include "state/map/map_user_marches_manager.h"

namespace orbisk {

// The items of the collected day's loot container, as the analytics event names them; none without game data.
std::vector<Analytics::Amount> PlayerState::DailyBonusSlots(std::int32_t day, std::int32_t week) const {
  const GameDataStorage* data = _services.Data ? _services.Data() : nullptr;
  // Missing game data and a day without a loot container both give an empty list, so the caller
  // can still log its event.
  if (!data) return {};
  const auto loot = DailyBonusLoot(*data, day, week);
  if (!loot) return {};
  std::vector<Analytics::Amount> slots;
  for (const auto& slot : loot->Slots) {
    // Count is a floating-point number, and converting a negative one to an unsigned integer is
    // undefined, so it is raised to 0 first. The cast then drops the fraction: 2.7 is reported as
    // 2 and -1 as 0. Empty slots are skipped, so an index in the result need not match the index
    // in the container.
    if (slot) slots.push_back({slot->InventoryItemId.Value(), static_cast<std::uint64_t>(std::max(slot->Count, 0.0))});
  }
  return slots;
}

namespace {

// The campaign's own texts, for the toasts of completed quests and acts; a quest has none without game data.
ClientNotificationManager::Sources::QuestTaskSource QuestTaskText(std::function<const GameDataStorage*()> data) {
  // The closure keeps the getter and not the storage, so the game data is looked up for each quest
  // and may arrive after the notification manager is made. The getter is called without a check
  // and must not be empty.
  return [data = std::move(data)](const Ref<CampaignQuestState>& quest) {
    const GameDataStorage* storage = data();
    return storage && quest && quest->Descriptor ? CampaignQuestStateEx::GetTask(*storage, *quest) : RichText();
  };
}

// An act's text comes from the act alone, so this source needs no game data; a null act gives an
// empty text.
ClientNotificationManager::Sources::ActTaskSource ActTaskText() {
  return [](const Ref<CampaignActState>& act) { return act ? CampaignActStateEx::GetTask(*act) : RichText(); };
}

}  // namespace

// The services are moved into the member, so the body has to read _services and not the parameter,
// which is left in a moved-from state. Many closures below capture this, so the object must stay
// at its address and outlive the calls made through them.
PlayerState::PlayerState(const Lifetime& lifetime, Services services)
    : _lifetime(lifetime), _services(std::move(services)), _stateInitialized(lifetime) {
  // Once the lifetime ends the state no longer counts as loaded, even though the object and its
  // managers may still exist.
  lifetime.AddAction([this] { _initialized = false; });
  _ui = std::make_unique<StateUiFront>(lifetime);
  _schedule = std::make_unique<ScheduleInitializeManager>(lifetime, _services.Routines);
  // The managers that others read are made first; the order is otherwise that of the hand-out.
  _hero = std::make_unique<ClientHeroManager>(lifetime, *_ui);
  // The hero manager is passed by reference and so has to exist already. The game data is passed
  // as a getter that is run on demand, so data that is loaded after this constructor is still
  // found, and null stands for none.
  _boostsBag = std::make_unique<ClientBoostsBag>(
      lifetime, *_hero, [this]() -> const IGameDataStorage* { return _services.Data ? _services.Data() : nullptr; });
  _city = std::make_unique<ClientCityManager>(lifetime);
  _userArmy = std::make_unique<UserArmyManager>(lifetime);
  _researchLab = std::make_unique<ClientResearchManager>(lifetime);
  _heroSkills = std::make_unique<ClientHeroSkillsManager>(lifetime);
  _inventory = std::make_unique<ClientInventory>(lifetime, _services.Now);
  // The last argument tells how long a timer still has to run. It gives no value when the timer is
  // unknown, which the receiver can tell apart from a remaining time of zero seconds.
  _vipStatus = std::make_unique<ClientVipStatusManager>(
      lifetime, *_ui, *_inventory, _services.Data, [this](const Ref<TimerId>& id) -> std::optional<double> {
        const auto timer = _services.Timers ? _services.Timers(id) : Ref<TimerInfo>{};
        if (!timer) return std::nullopt;
        // Without a clock the current time counts as tick 0, so the result is then measured from
        // the start of the tick scale.
        const std::int64_t now = _services.Now ? _services.Now().Ticks() : 0;
        return TimeBetween(now, timer->FinishTime).TotalSeconds();
      });
  _craftQueue = std::make_unique<ClientCraftQueue>(lifetime);
  _boosters = std::make_unique<ClientBoostersManager>(lifetime, _services.Data, _services.Timers);
  _freeShield = std::make_unique<ClientFreeShieldManager>(lifetime, _services.Now, _services.Data);
  _gemFuseQueue = std::make_unique<ClientGemFuseQueue>(lifetime);
  _campaign = std::make_unique<CampaignManager>(lifetime, _services.Rpc);
  _cityButtons = std::make_unique<orbisk::CityButtonsManager>(lifetime, *_campaign);
  _quests = std::make_unique<ClientQuestsManager>(
      lifetime, _services.Rpc,
      [this](std::string_view questId) {
        // An unknown source of game data gives a null descriptor here rather than an error, so the
        // quests manager can be made before the data is there.
        const GameDataStorage* data = _services.Data ? _services.Data() : nullptr;
        return data ? data->GetQuestById(questId) : Ref<QuestDescriptor>();
      },
      [](const std::string& questId) { Analytics::LogQuestComplited(questId); });
  _eventsCalendar = std::make_unique<EventsCalendarManager>(
      lifetime, _services.Rpc, _services.Wall ? *_services.Wall : SystemWallClock::Instance());

  // The inventory is taken by reference, so this line has to stay below the one that makes it.
  _allianceShop = std::make_unique<ClientAllianceShopManager>(lifetime, *_inventory, *_ui, _services.Rpc);
  _jointAttacks = std::make_unique<ClientJointAttackManager>(lifetime, _services.Now, _services.Rpc);
  _reinforcements = std::make_unique<orbisk::ReinforcementManager>(lifetime, _services.Rpc);

  // This getter and the next one are copied into several managers below. Both read the members at
  // each call: the player is null until Load has stored the user record, and a manager that asks
  // again later gets the current one.
  auto data = [this]() -> const GameDataStorage* { return _services.Data ? _services.Data() : nullptr; };
  auto player = [this] { return _startUserInfo; };
  _equipment = std::make_unique<ClientEquipment>(lifetime, data);
  // The hero is made before the inventory, and the inventory before the equipment, so these links
  // can't be given to their constructors. They are set here, once all four objects exist. Moving
  // either call above the creation of the equipment or the boosts would hand over a null pointer
  // or dereference one.
  _inventory->LinkHero({.Hero = _hero.get(), .Boosts = _boostsBag.get(), .Equipment = _equipment.get(), .Data = data});
  _hero->LinkEnergy(*_inventory, *_boostsBag, data);
  _dailyQuests =
      std::make_unique<ClientDailyQuestsManager>(lifetime, _services.Rpc, _services.Now, _services.AllTimers,
                                                 _services.Wall ? *_services.Wall : SystemWallClock::Instance());
  // The kingdom chat closure uses _chat, which is still null at this point. That works because the
  // closure reads the member when it is called, so the alliance manager must not call it before
  // the chat manager has been made below.
  _alliances = std::make_unique<orbisk::AlliancesManager>(
      lifetime,
      orbisk::AlliancesManager::Links{
          .Player = player,
          .Rpc = _services.Rpc,
          .Data = data,
          .Timers = _services.Timers,
          .ToKingdomChat = [this] { _chat->SetCurrentActiveChat(ActiveChat::KingdomChat); }},
      *_city, *_ui);
  _allianceHalls = std::make_unique<ClientAllianceHallManager>(lifetime, _services.Rpc, data);
  _satellites = std::make_unique<SatellitesManager>(
      lifetime, _services.Rpc, [this](const Ref<UserId>& id) { return IsPlayer(id); }, *_alliances);
  _pvpRanking = std::make_unique<orbisk::PVPRankingManager>(player, _services.Icons);
  // Moderation and chat need each other. The chat takes the moderation by reference, so the
  // moderation is made first and reaches the chat and the mail through a closure. That closure
  // must not run until both have been made further down.
  _moderation = std::make_unique<ClientChatModerationManager>(
      lifetime, _services.Rpc, *_ui, [this] { return _startUserInfo ? _startUserInfo->UserId : Ref<UserId>{}; },
      [this](std::int64_t userId) {
        _chat->RemoveUserMessages(userId);
        _mail->RemoveUserMessages(userId);
      },
      _services.Zone ? *_services.Zone : static_cast<const ITimeZone&>(SystemTimeZone::Instance()));
  // The chat gets the alliance manager as three functions and not as an object, so it depends only
  // on whether the player has an alliance and on the two signals of joining and leaving.
  _chat = std::make_unique<ClientChatManager>(
      lifetime, _services.Rpc, *_moderation, _services.Prefs, _services.Settings,
      ClientChatManager::Alliance{.HasAlliance = [this] { return _alliances->UserHasAlliance(); },
                                  .SubscribeOnJoinAlliance =
                                      [this](const Lifetime& owner, std::function<void()> joined) {
                                        _alliances->SubscribeOnJoinAlliance(owner, std::move(joined));
                                      },
                                  .SubscribeOnLeaveAlliance =
                                      [this](const Lifetime& owner, std::function<void()> left) {
                                        // The chat's leave signal is served by the alliance
                                        // manager's expel signal, so whatever fires that signal
                                        // counts as leaving for the chat.
                                        _alliances->SubscribeOnExpelFromAlliance(owner, std::move(left));
                                      }},
      _services.Now);
  _mail = std::make_unique<orbisk::MailContactsManager>(lifetime, _services.Rpc, *_ui,
                                                        [this](const Ref<UserId>& id) { return IsPlayer(id); });
  // For quest and act texts a source given by the host wins; the defaults from the top of the file
  // fill in for an empty one. The choice is made once, here, and setting _services.QuestTask
  // afterwards has no effect on it.
  _notifications = std::make_unique<ClientNotificationManager>(
      lifetime,
      ClientNotificationManager::Sources{.Ui = _ui.get(),
                                         .IsPlayer = [this](const Ref<UserId>& id) { return IsPlayer(id); },
                                         .Timers = _services.Timers,
                                         .Now = _services.Now,
                                         .Data = data,
                                         .RarityColor = _services.RarityColor,
                                         .QuestTask = _services.QuestTask ? _services.QuestTask : QuestTaskText(data),
                                         .ActTask = _services.ActTask ? _services.ActTask : ActTaskText(),
                                         .SystemReport =
                                             [this](std::uint64_t id) {
                                               // System reports are found by a linear search of the
                                               // report manager's cache, and empty entries are
                                               // passed over. If no report has the id the result is
                                               // a null reference, so a report that has not reached
                                               // the cache yet gives none. _reports is made later
                                               // than this manager, which is fine as long as the
                                               // source isn't called during construction.
                                               const auto& cache = _reports->SystemReportsCache();
                                               const auto found = std::ranges::find_if(
                                                   cache, [id](const auto& r) { return r && r->ReportId == id; });
                                               return found == cache.end() ? Ref<ReportWrapperWithId>() : *found;
                                             }});
  _social = std::make_unique<orbisk::SocialManager>(
      lifetime, orbisk::SocialManager::Services{.Rpc = _services.Rpc,
                                                .Ui = *_ui,
                                                .Player = [this] { return _startUserInfo; },
                                                .RestoreAccount = _services.RestoreAccount});
  // The managers passed by reference must all exist by now, while the functions are looked up on
  // demand. OwnMarches goes through MapManager(), which needs the map provider made near the end
  // of this constructor, so the counselor must not count marches while it is being constructed.
  _counselor = std::make_unique<ClientCounselorManager>(
      lifetime, ClientCounselorManager::Sources{
                    .Inventory = *_inventory,
                    .City = *_city,
                    .Army = *_userArmy,
                    .Research = *_researchLab,
                    .Boosts = *_boostsBag,
                    .Calendar = *_eventsCalendar,
                    .Data = _services.Data,
                    .HasAlliance = [this] { return static_cast<bool>(_alliances->UserAllianceInfo()); },
                    .OwnMarches = [this] { return static_cast<int>(MapManager().Context().UserMarches().Count()); },
                    .Equipment = [this] { return _equipment->GetAllItems(); },
                    .TutorialInProgress = [this] { return TutorialInProgress(); },
                    .ListenTutorialFinished =
                        [this](const Lifetime& owner, std::function<void()> finished) {
                          // The source is picked at the time of the call: an attached tutorial
                          // comes first, then the host's function. With neither, the callback is
                          // dropped and will not be called later. A listener stays with the source
                          // that took it, even if a tutorial is attached afterwards.
                          if (_tutorial) {
                            _tutorial->ListenTutorialFinished(owner, std::move(finished));
                          } else if (_services.ListenTutorialFinished) {
                            _services.ListenTutorialFinished(owner, std::move(finished));
                          }
                        }});
  _reports = std::make_unique<orbisk::ReportsManager>(lifetime, _services.Rpc, *_ui, _services.ReportFetched);
  _gacha = std::make_unique<ClientGachaChestManager>(
      lifetime, *_ui, _services.Rpc,
      [this]() -> const GameDataStorage* { return _services.Data ? _services.Data() : nullptr; }, _services.Now);
  _chests = std::make_unique<ClientChestManager>(
      lifetime, *_ui, _services.Wall ? *_services.Wall : SystemWallClock::Instance(),
      ClientChestManager::Links{.Rpc = _services.Rpc,
                                .States = _services.States,
                                .Frames = _services.Frames,
                                .Timeline = _services.Timeline,
                                .TutorialInProgress = [this] { return TutorialInProgress(); },
                                .Timers = _services.Timers,
                                .Now = _services.Now,
                                .BonusCollected =
                                    [this](std::int32_t day, std::int32_t week) {
                                      // The event is logged even when the slots can't be worked
                                      // out; it then carries the day and week with an empty list
                                      // of items.
                                      Analytics::LogDailyBonusCollectedEvent(day, week, DailyBonusSlots(day, week));
                                    }});
  _maintenance = std::make_unique<orbisk::ServerMaintenanceManager>(
      lifetime, _services.Wall ? *_services.Wall : SystemWallClock::Instance(), _services.OpenMaintenancePopup);
  // The chests are passed by reference, so the bank offers have to be made after them.
  _bankOffers = std::make_unique<orbisk::BankOffersManager>(
      lifetime, *_ui, *_chests,
      orbisk::BankOffersManager::Links{.Rpc = _services.Rpc,
                                       .States = _services.States,
                                       .Frames = _services.Frames,
                                       .TutorialInProgress = [this] { return TutorialInProgress(); },
                                       .Purchases = _services.Purchases});
  // The map works on a copy in which the tutorial question is routed back to this object. The
  // host's own function must stay untouched in _services.Map, because TutorialInProgress() falls
  // back to it. Writing the closure into _services.Map instead would make that method call itself
  // without end whenever no tutorial is attached and the host gave no other function.
  MapServices map = _services.Map;
  map.TutorialInProgress = [this] { return TutorialInProgress(); };
  _mapProvider = std::make_unique<OrbiskContextProvider>(lifetime, *this, _services.Rpc, _services.Now, map);
  _kingdomsMap = std::make_unique<orbisk::KingdomsMapManager>(lifetime, _services.Rpc, *_ui, _services.Map.RestartGame);
}

orbisk::MapManager& PlayerState::MapManager() const {
  // The manager is built on the first call and reused from then on, which is why references to its
  // context may be kept by the push handlers. The provider must exist by then, so the first call
  // can't come before the constructor has made it. In Load the first call comes from the map
  // subscriptions at the latest, before the snapshot is applied.
  if (!_mapManager) _mapManager = std::make_unique<orbisk::MapManager>(*_mapProvider);
  return *_mapManager;
}

// The snapshot must not be null, though its user record may be. The user record is stored first
// because the handlers and getters read it; the steps after it depend on their order, from the
// requirements through the subscriptions and the snapshot to the signal.
void PlayerState::Load(const Ref<UserFullState>& state, INotifyServiceListener& notifications) {
  _startUserInfo = state->UserInfo;
  if (_services.InstallRequirements) {
    // Game data is demanded only when the host wants requirements installed, because
    // RequirementsManager takes it by reference. The exception comes before any push handler is
    // registered and before a manager has taken its part of the snapshot; only the user record has
    // been stored by then.
    const GameDataStorage* data = _services.Data ? _services.Data() : nullptr;
    if (!data) throw InvalidOperationError("The player's state is loaded without game data");
    _services.InstallRequirements(std::make_shared<RequirementsManager>(*_inventory, *_city, *_userArmy, *_researchLab,
                                                                        *data, *_boostsBag, *_heroSkills));
    // They read this state's managers, so they end with it rather than be read after it.
    _lifetime.AddAction([install = _services.InstallRequirements] { install(nullptr); });
  }
  SubscribeServerNotifications(notifications);
  // The prompt's handlers keep a reference to the service, so it must live as long as this state's
  // lifetime. The call has to follow the one above, since both subscribe to some of the same
  // pushes and the managers go first.
  if (_services.RateApp) SubscribeRatePrompt(notifications, *_services.RateApp);
  // The id is written as decimal text, so an id of 42 is stored as "42". Without a user id the
  // value from an earlier session is left as it is.
  if (_services.Prefs && _startUserInfo && _startUserInfo->UserId) {
    _services.Prefs->SetString("UserId", std::to_string(_startUserInfo->UserId->Id));
  }
  SetState(state);
  // This comes after SetState, so the inventory already holds the snapshot's items when it is
  // given the timeline.
  if (_services.Timeline) _inventory->Init(*_services.Timeline);
  // The flag is set before the signal fires, so a listener that asks whether the state is
  // initialized gets true.
  _initialized = true;
  _stateInitialized.Fire();
}

// Hands each manager its part of the snapshot, then fills the start-up queue. The managers are
// filled before any of them is queued, so one that starts its own requests already has its
// snapshot, and so do the managers it reads.
void PlayerState::SetState(const Ref<UserFullState>& state) {
  _haveSurvey = state->HaveSurvey;
  if (_services.TimerTable) _services.TimerTable->SetState(state->Timers);
  _boostsBag->SetState(state->Boosts);
  _city->SetState(state->Buildings);
  // A snapshot without a user record is passed on as having no alliance, in line with the null
  // checks on that record elsewhere.
  _alliances->SetState(state->UserInfo ? state->UserInfo->AllianceInfo : nullptr, state->SentSubmissionRequests);
  _alliances->SetMyHelpList(state->MyRegisteredHelps);
  _alliances->SetNotificationsCount(state->AllianceNumberTips);
  _alliances->SetSubmitionsCount(state->SubmissionNumberTips);
  _allianceShop->SetState(state->AlliancePrestigePoints);
  // This is the same number that the alliance manager has just taken as its notification count;
  // the snapshot has one field for both.
  _jointAttacks->SetState(state->AllianceNumberTips);
  _userArmy->SetState(state->UserArmy);
  // The game data is passed as a plain pointer here and may be null, unlike in the managers that
  // hold a getter.
  _researchLab->SetState(state->Researches, _services.Data ? _services.Data() : nullptr);
  _hero->SetState(state->Hero);
  _freeShield->SetLastFreeShieldActivation(state->LastFreeShieldActivation);
  auto& map = MapManager().Context();
  // The kingdom and the city's location are set before the marches, so the march manager is
  // updated in a context that already knows where the player is. The same context supplies two of
  // the queued managers below.
  map.Initialize(state->MyKingdom, state->CityLocation);
  map.UserMarches().Update(state->Marches);
  // An absent inventory is applied as an empty list, so the manager still gets a state; the
  // equipment below is treated the same way.
  _inventory->SetState(state->Inventory ? state->Inventory->Items : std::vector<Ref<InventoryItem>>{});
  _equipment->SetState(state->EquipmentInventory ? state->EquipmentInventory->EquipmentItem
                                                 : std::vector<Ref<EquipmentItem>>{});
  _gacha->SetLastFreeGachaActivationTicks(state->LastFreeGachaActivationTicks);
  _gacha->SetCurrentGachaSpin(state->CurrentGachaSpinNumber);
  _gacha->SetUnclaimedGachaLoot(state->CurrentUnclaimedGachaLoot);
  _moderation->SetChatStatusState(state->ChatStatus);
  _heroSkills->UpdateFromSnapshot(state->Talents);
  _chests->SetScoutChestState(state->LokiChestState);
  _chests->SetMaintenanceState(state->MaintenancePrizeUtcEnd);
  _chests->SetCustomPrize(state->CustomPrizes);
  _vipStatus->SetState(state->VipStatus);
  _reports->SetState(state->ReportStats);
  _gemFuseQueue->SetState(state->GemFuseQueue);
  _craftQueue->SetState(state->CraftQueue);
  _boosters->SetState(state->ActiveBoosters);
  _quests->SetQuestsState(state->CurrentSuggestedQuest, state->NumberOfCompletedQuests);
  // The progress is kept as well as passed on, because the tutorial may be attached before or
  // after the snapshot arrives. If it is attached later, AttachTutorial hands it the stored value.
  _tutorialProgress = state->TutorialProgress;
  if (_tutorial) _tutorial->SetState(_tutorialProgress);
  // Push notifications are set up only once the tutorial has moved on: a progress of 0 leaves them
  // alone, 1 or more starts them. Missing progress counts as not started.
  if (_tutorialProgress && _tutorialProgress->Progress > 0 && _services.InitPushNotifications) {
    _services.InitPushNotifications();
  }
  _maintenance->SetState(state->MaintenanceNotification);
  _kingdomsMap->SetLastMigrationUTCTicks(state->LastMovedToDifferentKingdomUTCTicks);
  // The start-up queue, in its fixed order.
  _schedule->AddToInitializeQueue(*_campaign);
  _schedule->AddToInitializeQueue(*_cityButtons);
  _schedule->AddToInitializeQueue(*_dailyQuests);
  _schedule->AddToInitializeQueue(*_chests);
  _schedule->AddToInitializeQueue(*_moderation);
  _schedule->AddToInitializeQueue(*_chat);
  _schedule->AddToInitializeQueue(*_mail);
  _schedule->AddToInitializeQueue(*_quests);
  _schedule->AddToInitializeQueue(*_social);
  _schedule->AddToInitializeQueue(*_eventsCalendar);
  _schedule->AddToInitializeQueue(*_reinforcements);
  // The next two managers belong to the map context and not to this object, but they start through
  // the same queue.
  _schedule->AddToInitializeQueue(map.IncomingAttack());
  _schedule->AddToInitializeQueue(map.UserAllianceHall());
  _schedule->AddToInitializeQueue(*_allianceHalls);
  _schedule->AddToInitializeQueue(*_satellites);
  _schedule->AddToInitializeQueue(*_counselor);
  // Last: the announcement of the snapshot opens after every other queued manager is ready.
  _schedule->AddToInitializeQueue(*_maintenance);
  // The same handler as the push's: the snapshot's offers count as a change.
  _bankOffers->BankOffersChanged(state->Offers);
}

bool PlayerState::TimerRunning(const Ref<TimerId>& timer) const {
  // Running means that the table has an entry for the timer; its finish time isn't compared with
  // the clock. The TimerFinished handler removes the entry, which is what ends the running state
  // here. A null id or a missing table gives false.
  return timer && _services.TimerTable && _services.TimerTable->GetTimerInfo(*timer);
}

// The prompt hears each push after the manager that keeps its record.
void PlayerState::SubscribeRatePrompt(INotifyServiceListener& notifications, RateAppService& rate) {
  notifications.SubscribeBuildingChanged(_lifetime, [&rate](const Ref<BuildingChangedNotification>& changed) {
    const auto& cell = changed ? changed->Building : nullptr;
    // The level falls back to 0 when the cell or its building is absent, so the prompt still hears
    // of the change. Only a push without content is left out.
    const std::int32_t level = cell && cell->Building ? cell->Building->Level : 0;
    if (changed) rate.BuildingChanged(changed->Action == BuildAction::Builded, level);
  });
  notifications.SubscribeResearchChanged(_lifetime, [this, &rate](const Ref<ResearchChangedNotification>& changed) {
    // The citadel level is read from the user record when the push arrives, not when the handler
    // is registered, and is 0 without a record.
    const std::int32_t citadel = _startUserInfo ? _startUserInfo->CitadelLevel : 0;
    if (changed) rate.ResearchChanged(changed->ResearchAction == ResearchAction::ResearchFinished, citadel);
  });
  notifications.SubscribeHeroLevelChanged(_lifetime, [&rate](const Ref<HeroLevelInfo>& level) {
    if (level) rate.HeroLevelUp(level->NewLevel);
  });
  // This listens to the satellite manager's own signal and not to a push, so it is the manager
  // that decides what counts as a capture.
  _satellites->SubscribeOnSatelliteCaptured(_lifetime, [&rate](const Ref<RpcSatelliteData>&) { rate.SatelliteAdd(); });
  notifications.SubscribeCraftQueueChanged(_lifetime, [this, &rate](const Ref<CraftQueueChangeNotification>& changed) {
    if (!changed) return;
    // A queue whose timer is still in the table counts as running. The prompt thus gets two
    // answers: whether anything was crafted, and whether the queue is still busy. A push with no
    // crafted item and no queue gives false for both.
    const bool running = changed->Queue && TimerRunning(changed->Queue->CraftingTimer);
    rate.CraftQueueChanged(!changed->CraftedEquipment.empty(), running);
  });
  notifications.SubscribeGemFuseQueueChanged(
      _lifetime, [this, &rate](const Ref<GemFuseQueueChangeNotification>& changed) {
        // Pushes that report no finished gem are dropped here, which is why the call at the end
        // can pass a constant true.
        if (!changed || changed->FusedGem.empty()) return;
        const std::string fused(changed->FusedGem);
        std::optional<std::int32_t> level;
        const GameDataStorage* data = _services.Data ? _services.Data() : nullptr;
        const auto gem = data ? data->GetGemDescriptor(ItemId(fused).CroppedId()) : nullptr;
        // The descriptor is found by the cropped id, while the level is found by comparing the
        // full id with each entry. If two entries matched, the later one would win. Without game
        // data, a descriptor or a match the level stays without a value, and the prompt is told so
        // rather than given 0.
        if (gem)
          for (const auto& entry : gem->Levels)
            if (entry && entry->GemId.Value() == fused) level = entry->Level;
        const bool running = changed->Queue && TimerRunning(changed->Queue->TimerId);
        rate.GemFuseQueueChanged(true, level, running);
      });
  notifications.SubscribeDailyQuestStatusChanged(_lifetime, [&rate](const Ref<DailyQuestInfo>& quest) {
    if (quest)
      rate.DailyQuestStatusChanged(quest->QuestState == DailyQuestState::QuestCompletedState,
                                   static_cast<std::int32_t>(quest->QuestRarity));
  });
  notifications.SubscribeCityArmyChanged(_lifetime, [&rate](const Ref<CityArmyChangedNotification>& changed) {
    if (!changed || !changed->Delta) return;
    const auto& city = changed->Delta->CityDelta;
    // The amount is passed only when exactly one kind of troop changed. One entry with a delta of
    // 50 gives a size of 1 and an amount of 50; two entries with 50 and 20 give a size of 2 and an
    // amount of 0, not 70.
    const std::int64_t delta = city.size() == 1 && city.front() ? city.front()->Delta : 0;
    rate.CityArmyChanged(changed->Action == UserArmyStateChangeType::Trained, city.size(), delta);
  });
}

void PlayerState::SubscribeServerNotifications(INotifyServiceListener& notifications) {
  notifications.SubscribeAddMaintenanceNotification(
      _lifetime, [this](const Ref<MaintenanceNotification>& notice) { _maintenance->ListenStateChanged(notice); });
  notifications.SubscribeBuildingChanged(_lifetime, [this](const Ref<BuildingChangedNotification>& changed) {
    _city->SetCell(changed->CellId, changed->Building, changed->Action);
  });
  notifications.SubscribeCityArmyChanged(
      _lifetime, [this](const Ref<CityArmyChangedNotification>& changed) { _userArmy->ArmyChanged(changed); });
  // Without a timer table these three pushes have no handler at all. The closures keep the bare
  // pointer, so the table must outlive this state's lifetime.
  if (TimerManager* timers = _services.TimerTable) {
    notifications.SubscribeTimerFinished(_lifetime, [timers](const Ref<TimerId>& id) {
      if (id) timers->RemoveTimer(*id);
    });
    notifications.SubscribeTimerUpdated(_lifetime,
                                        [timers](const Ref<TimerInfo>& timer) { timers->UpdateTimer(timer); });
    notifications.SubscribeTimerAdded(_lifetime, [timers](const Ref<TimerInfo>& timer) { timers->AddTimer(timer); });
  }
  notifications.SubscribeSuggestedQuestCompleted(
      _lifetime,
      [this](const Ref<SuggestedQuestCompletedNotification>& done) { _quests->OnSuggestedQuestCompleted(done); });
  notifications.SubscribeSuggestedQuestCountChanged(_lifetime,
                                                    [this](const Ref<SuggestedQuestCountChangedNotification>& changed) {
                                                      _quests->OnSuggestedQuestCountChanged(changed);
                                                    });
  notifications.SubscribeCraftQueueChanged(
      _lifetime, [this](const Ref<CraftQueueChangeNotification>& changed) { _craftQueue->ApplyChange(changed); });
  notifications.SubscribeResearchChanged(_lifetime, [this](const Ref<ResearchChangedNotification>& changed) {
    _researchLab->ResearchItemChange(changed);
  });
  notifications.SubscribeHeroChanged(_lifetime, [this](const Ref<HeroInfo>& hero) { _hero->HeroChange(hero); });
  notifications.SubscribeHeroLevelChanged(_lifetime,
                                          [this](const Ref<HeroLevelInfo>& level) { _hero->HeroLevelChanged(level); });
  notifications.SubscribeInventoryChanged(_lifetime,
                                          [this](const Ref<InventoryItems>& delta) { _inventory->ApplyChange(delta); });
  notifications.SubscribeBoostChanged(
      _lifetime, [this](const Ref<ExtendedBoostList>& boosts) { _boostsBag->ApplyChange(boosts); });
  notifications.SubscribeHeroTalentMastered(
      _lifetime, [this](const Ref<HeroTalentWithLevel>& talent) { _heroSkills->ApplyTalent(talent); });
  notifications.SubscribeVipChanged(_lifetime,
                                    [this](const Ref<VipStatus>& status) { _vipStatus->VipStatusChanged(status); });
  notifications.SubscribeCalendarStateUpdated(_lifetime, [this](const Ref<CalendarStateUpdatedNotification>& updated) {
    _eventsCalendar->OnEventsCalendarChanged(updated);
  });
  notifications.SubscribeGemFuseQueueChanged(
      _lifetime, [this](const Ref<GemFuseQueueChangeNotification>& changed) { _gemFuseQueue->ApplyChange(changed); });
  notifications.SubscribeBoosterStateChanged(
      _lifetime, [this](const Ref<ActiveBoosterCardData>& card) { _boosters->ApplyBoosterStateChanged(card); });
  notifications.SubscribeCampaignUpdated(
      _lifetime, [this](const Ref<CampaignUpdatedNotification>& changed) { _campaign->OnCampaignActChanged(changed); });
  notifications.SubscribeFreeShieldActivationTicksChanged(
      _lifetime, [this](const Ref<FreeShieldActivationTicksChangedNotification>& changed) {
        _freeShield->OnFreeShieldStateChanged(changed);
      });
  notifications.SubscribePrestigePointsAmountChangedNotification(
      _lifetime, [this](const Ref<PrestigePoints>& points) { _allianceShop->OnPrestigePointsChanged(points); });
  notifications.SubscribeAllianceShopItemsQuantityChangedNotification(
      _lifetime,
      [this](const Ref<AllianceShopItem>& item) { _allianceShop->OnAllianceShopItemsQuantityChanged(item); });
  SubscribeAllianceNotifications(notifications);
  notifications.SubscribeEquipmentInventoryChanged(
      _lifetime, [this](const Ref<EquipmentInventoryDelta>& changed) { _equipment->ApplyChange(changed); });
  notifications.SubscribeDailyQuestStatusChanged(
      _lifetime, [this](const Ref<DailyQuestInfo>& quest) { _dailyQuests->QuestStatusChanged(quest); });
  notifications.SubscribeDailyQuestsRefreshed(
      _lifetime, [this](const Ref<DailyQuestContainer>& container) { _dailyQuests->QuestsListRefreshed(container); });
  notifications.SubscribeSatelliteUpdated(
      _lifetime, [this](const Ref<RpcSatelliteData>& satellite) { _satellites->OnSatelliteChanged(satellite); });
  notifications.SubscribeJointAttackStateChanged(_lifetime,
                                                 [this](const Ref<JointAttackStateChangedNotification>& changed) {
                                                   _jointAttacks->JointAttackStateChanged(changed);
                                                 });
  notifications.SubscribeAllianceRankChanged(_lifetime, [this](const Ref<AllianceMemberStatusNotification>& status) {
    _jointAttacks->AllianceMemberRankChanged(status);
  });
  notifications.SubscribeReceivedReinforcementUpdated(_lifetime, [this](const Ref<ReinforcementNotification>& changed) {
    _reinforcements->OnStationedReinforcementsUpdated(changed);
  });
  notifications.SubscribeAllReinforcementsUpdated(
      _lifetime, [this](const Ref<Void>&) { _reinforcements->OnAllReinforcementsUdated(); });
  notifications.SubscribeAllianceChatMessageReceived(
      _lifetime, [this](const Ref<ChatMessageEntry>& line) { _chat->AllinaceChatChangedNotification(line); });
  notifications.SubscribeKingdomChatMessageReceived(
      _lifetime, [this](const Ref<ChatMessageEntry>& line) { _chat->KingdomChatChangedNotification(line); });
  notifications.SubscribeChatStatusChanged(
      _lifetime, [this](const Ref<ChatStatusChangedInfo>& info) { _moderation->OnSomeUserBannedInChat(info); });
  notifications.SubscribeYouBannedFromChat(
      _lifetime, [this](const Ref<ChatStatus>& status) { _moderation->OnChatStatusChanged(status); });
  notifications.SubscribeChatUserRemovedAllMessagesNotification(
      _lifetime, [this](const Ref<ChatStatusChangedInfo>& info) { _moderation->RemoveUserMessages(info); });
  notifications.SubscribePrivateMailReceived(
      _lifetime, [this](const Ref<PrivateMailNotification>& mail) { _mail->PrivateMessageChanged(mail); });
  notifications.SubscribeSocialIdChanged(_lifetime,
                                         [this](const Ref<SocialIdList>& list) { _social->SocialIdChanged(list); });
  notifications.SubscribeFBSocialAccessTokenAvailable(
      _lifetime, [this](const Ref<FBAccessTokenAvailable>& token) { _social->OnFBTokenAvailable(token); });
  notifications.SubscribeReportAcquired(
      _lifetime, [this](const Ref<ReportAcquiredNotification>& acquired) { _reports->ReportAcquired(acquired); });
  notifications.SubscribeReportsCountUpdated(
      _lifetime, [this](const Ref<ReportStats>& stats) { _reports->UnreadReportsCountChanged(stats); });
  // The push goes through the same method as the snapshot's custom prizes, so a change made there
  // affects both.
  notifications.SubscribeCustomPrizeChestStateChanged(
      _lifetime,
      [this](const Ref<CustomPrizeChestStateChangedNotification>& changed) { _chests->SetCustomPrize(changed); });
  notifications.SubscribeLokiChestChanged(
      _lifetime, [this](const Ref<LokiChestState>& state) { _chests->ScoutChestChanged(state); });
  notifications.SubscribeDailyBonusReady(_lifetime,
                                         [this](const Ref<Void>& ready) { _chests->DailyBonusesChanged(ready); });
  notifications.SubscribeBankOffersUpdated(
      _lifetime, [this](const Ref<BankOffers>& offers) { _bankOffers->BankOffersChanged(offers); });
  notifications.SubscribeGachaChestStateUpdated(
      _lifetime,
      [this](const Ref<GachaChestDataUpdatedNotification>& updated) { _gacha->OnGachaStateUpdated(updated); });
  notifications.SubscribeGachaChestAvailableToClaim(_lifetime, [this](const Ref<GachaChestAvailableLootState>& state) {
    _gacha->OnGachaChastAvailableToClaim(state);
  });
  SubscribeMapNotifications(notifications);
  // The maintenance has begun: the game ends here and the login screen shows why.
  notifications.SubscribeNotifyServerMaintenance(_lifetime, [restart = _services.Map.RestartGame](const auto&) {
    // The error is set before the restart, so it is already in place when the restart begins. The
    // handler owns a copy of the restart function and so doesn't need this object to reach it.
    // Without that function only the error is recorded.
    Game::SetLastError(ErrorMessageId::ServerMaintenance);
    if (restart) restart();
  });
  notifications.SubscribeUserNameChanged(_lifetime, [this](const Ref<UserNameChangedNotification>& changed) {
    // The name is changed in the shared user record, so PlayerName() and the managers that hold
    // the player getter see it at their next read. Without a record the push has no effect.
    if (_startUserInfo) _startUserInfo->UserName = changed->NewName;
  });
  notifications.SubscribeCityNameChanged(_lifetime, [this](const Ref<CityNameChangedNotification>& changed) {
    if (_startUserInfo) _startUserInfo->CityName = changed->NewName;
  });
  // Last, so that every push's own manager has taken it before its toast is made.
  _notifications->Init(notifications, _campaign.get());
  // These toasts follow the managers' own signals and not the pushes, so they are raised only
  // after the satellite or report manager has worked out what the change means.
  _satellites->SubscribeOnSatelliteCaptured(
      _lifetime, [this](const Ref<RpcSatelliteData>&) { _notifications->OnSatelliteCaptured(); });
  _satellites->SubscribeOnSatelliteLosted(
      _lifetime, [this](const Ref<RpcSatelliteData>&) { _notifications->OnSatelliteLosted(); });
  _satellites->SubscribeOnSatelliteUnderAttack(
      _lifetime, [this](const Ref<RpcSatelliteData>&) { _notifications->OnSatelliteUnderAttack(); });
  _reports->ListenNewReportAdded(_lifetime, [this](std::uint64_t id, orbisk::ReportsManager::ReportType type) {
    // Only the id and whether it is a system report are passed on; the report itself can be found
    // by that id through the SystemReport source given in the constructor.
    _notifications->OnNewReportAdded(id, type == orbisk::ReportsManager::ReportType::system);
  });
}

// The alliance manager takes AllianceRankChanged before the joint attacks do.
void PlayerState::SubscribeAllianceNotifications(INotifyServiceListener& notifications) {
  notifications.SubscribeAllianceRankChanged(_lifetime, [this](const Ref<AllianceMemberStatusNotification>& status) {
    _alliances->AllianceMemberRankChanged(status);
  });
  notifications.SubscribeSubmissionRequestSent(
      _lifetime, [this](const Ref<AllianceId>& id) { _alliances->OnSentSubmissionRequestsChanged(id); });
  notifications.SubscribeNumberOfAvailableHelpsChanged(
      _lifetime, [this](const Ref<NumberOfAllianceHelpChangedNotification>& changed) {
        _alliances->OnNumberOfHeplChanged(changed);
      });
  notifications.SubscribeMyAllianceHelpChanged(
      _lifetime, [this](const Ref<MyAllianceHelpEntry>& entry) { _alliances->OnMyHeplChanged(entry); });
  notifications.SubscribeMyAllianceInfoUpdated(
      _lifetime,
      [this](const Ref<MyAllianceInfoUpdatedNotification>& changed) { _alliances->OnMyAllianceInfoChanged(changed); });
  notifications.SubscribeNumberOfAllianceInvitesAndSubmissionsChanged(
      _lifetime, [this](const Ref<AmountOfAllianceInvitesChangedNotification>& changed) {
        _alliances->NumberOfAllianceInvitesChanged(changed);
      });
  notifications.SubscribeNumberOfUserInvitesAndSubmissionsChanged(
      _lifetime,
      [this](const Ref<UserSubmissionNumberTips>& changed) { _alliances->NumberOfUserInvitesChanged(changed); });
  // The handlers below hold a reference to the manager itself and not to the member, so
  // _allianceHalls must not be replaced once they are registered.
  auto& halls = *_allianceHalls;
  notifications.SubscribeAllianceHallCaptured(
      _lifetime, [&halls](const Ref<AllianceHallCapturedNotification>& p) { halls.OnAllianceHallCaptured(p); });
  notifications.SubscribeAllianceHallConvoyUpdated(
      _lifetime,
      [&halls](const Ref<AllianceHallConvoyUpdatedNotification>& p) { halls.OnAllianceHallConvoyUpdated(p); });
  notifications.SubscribeAllianceHallTaxChanged(
      _lifetime, [&halls](const Ref<AllianceHallTaxChangedNotification>& p) { halls.OnAllianceHallTaxChanged(p); });
  notifications.SubscribeAllianceHallTaxChangeAvailable(
      _lifetime,
      [&halls](const Ref<AllianceHallTaxChangeAvailableNotification>& p) { halls.OnAHTaxChangeAvailable(p); });
  notifications.SubscribeAllianceHallResourceStorageChanged(
      _lifetime,
      [&halls](const Ref<AllianceHallResourcesChangedNotification>& p) { halls.OnAllianceHallResourcesChanged(p); });
  notifications.SubscribeAllianceHallsStateChanged(
      _lifetime, [&halls](const Ref<AllianceHallsStateChangedNotification>& p) { halls.OnAHStateChanged(p); });
  notifications.SubscribeAllianceHallReinforcementsChanged(
      _lifetime,
      [&halls](const Ref<AllianceHallReinforcementsChangedNotification>& p) { halls.OnAHReinforcementsChanged(p); });
}

void PlayerState::SubscribeMapNotifications(INotifyServiceListener& notifications) {
  // Load gets here before the snapshot is applied, so the context is taken while still without a
  // kingdom. The handlers keep it by reference, and SetState later fills that same object. They
  // ask for the current kingdom at each push, so after a move they work on the new one without
  // being registered again.
  auto& map = MapManager().Context();
  notifications.SubscribeMarchAppeared(
      _lifetime, [&map](const Ref<MarchVisualData>& march) { map.CurrentKingdom().AddMarch(march); });
  notifications.SubscribeMarchDisappeared(_lifetime,
                                          [&map](const Ref<MarchId>& id) { map.CurrentKingdom().RemoveMarch(id); });
  notifications.SubscribeMarchUpdated(
      _lifetime, [&map](const Ref<MarchVisualData>& march) { map.CurrentKingdom().UpdateMarche(march); });
  notifications.SubscribeKingdomCellChanged(_lifetime, [&map](const Ref<KingomCellWithLocation>& changed) {
    // Changes are applied only to kingdoms that are already loaded. For others the cell is dropped
    // before GetKingdom is asked for them, and so is a change without a location.
    if (!changed->Location || !map.IsLoaded(changed->KingdomId)) return;
    map.GetKingdom(changed->KingdomId)
        .UpdateCell(MapPoint(changed->Location->X, changed->Location->Y), changed->Object, true);
  });
  notifications.SubscribeKingdomMapInvalidated(_lifetime, [&map](const Ref<Void>&) { map.InvalidateKingdom(); });
  notifications.SubscribeIncomingAttackChanged(
      _lifetime, [&map](const Ref<IncomingAttackNotification>& changed) { map.IncomingAttack().Update(changed); });
  // The snapshot goes through a method of the same name with the whole list of marches; this one
  // gets a single march.
  notifications.SubscribeMarchStatusChanged(_lifetime,
                                            [&map](const Ref<MarchInfo>& march) { map.UserMarches().Update(march); });
  notifications.SubscribeMigrationToKingdomCompletedNotification(
      _lifetime, [this](const Ref<MigrateToKingdomResult>& result) {
        _kingdomsMap->OnMigrationToKingdomCompletedNotification(result);
      });
}

void PlayerState::AttachTutorial(IStateTutorial& tutorial) {
  // The tutorial isn't owned and must live as long as this object may ask it. Attaching another
  // one replaces it in later questions, but listeners already handed to the first stay there.
  _tutorial = &tutorial;
  if (_tutorialProgress) _tutorial->SetState(_tutorialProgress);
}

bool PlayerState::TutorialInProgress() const {
  // The first source that is present decides, even when it answers false: an attached tutorial
  // that has finished hides a host function that would say true. The map's function is asked last
  // and has to be the host's own, not the closure given to the map provider. With no source the
  // answer is false.
  if (_tutorial) return _tutorial->TutorialInProgress();
  if (_services.TutorialInProgress) return _services.TutorialInProgress();
  return _services.Map.TutorialInProgress && _services.Map.TutorialInProgress();
}

void PlayerState::SubscribeOnStateInitialized(const Lifetime& lifetime, std::function<void()> listener) {
  _stateInitialized.Subscribe(lifetime, std::move(listener));
}

bool PlayerState::IsPlayer(const Ref<UserId>& id) const {
  // Before Load there is no user record, so no id counts as the player's. Afterwards the numbers
  // are compared and not the references, since a push carries its own copy of the id.
  if (!id || !_startUserInfo || !_startUserInfo->UserId) return false;
  return id->Id == _startUserInfo->UserId->Id;
}

const IWallClock& PlayerState::WallClock() const {
  // The result refers to the host's clock or to the shared system clock, so a host's clock must
  // outlive those who keep the reference.
  return _services.Wall ? *_services.Wall : static_cast<const IWallClock&>(SystemWallClock::Instance());
}

const ITimeZone& PlayerState::TimeZone() const {
  return _services.Zone ? *_services.Zone : static_cast<const ITimeZone&>(SystemTimeZone::Instance());
}

std::uint32_t PlayerState::AvatarId() const {
  // A missing record or missing avatar data gives 0, which the caller can't tell from an avatar
  // whose number is 0.
  return _startUserInfo && _startUserInfo->UserAvatarInfo ? _startUserInfo->UserAvatarInfo->Avatar : 0;
}

std::string PlayerState::PlayerName() const {
  if (!_startUserInfo) return {};
  std::string name = _startUserInfo->UserName.Value();
  // A std::string can hold zero characters, which would cut the name short wherever it is read as
  // a C string. They are removed wherever they stand, so a four-character name of two letters and
  // two zeros comes out with a length of 2. Only the copy is changed; the user record keeps the
  // name as it was received.
  std::erase(name, '\0');
  return name;
}

}  // namespace orbisk
