#include "screens/hud/town_top_ui_panel.h"

#include <algorithm>
#include <cmath>

#include "assets/atlas/async_sprite.h"
#include "core/catch.h"
#include "core/log.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "game/timer_manager.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "screens/hud/hud_game.h"
#include "screens/hud/quest_line_text.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

std::string Count(int value) { return std::to_string(value); }

std::string NameOf(assets::AsyncSprite* sprite) { return sprite ? sprite->Name() : std::string(); }

LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks{}; }

void Open(WindowId window, size_t tab, const std::any& data = {}) { WidgetServices::OpenTab(window, tab, data); }

}  // namespace

void TownTopUIPanel::Describe(engine::Members<TownTopUIPanel>& members) {
  using Self = TownTopUIPanel;
  members.Property("ShowEventsTimer", &Self::ShowEventsTimer)
      .Property("LastQuestTabIndex", &Self::LastQuestTabIndex)
      .Property("PlayerName", &Self::PlayerName)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("XpProgress", &Self::XpProgress)
      .Property("HalfXpProgress", &Self::HalfXpProgress)
      .Property("Avatar", &Self::Avatar)
      .Property("EnergyProgress", &Self::EnergyProgress)
      .Property("HalfEnergyProgress", &Self::HalfEnergyProgress)
      .Property("EnergyRemainTimeText", &Self::EnergyRemainTimeText)
      .Property("ShowEnergyRemainTimer", &Self::ShowEnergyRemainTimer)
      .Property("HeroAvatarColor", &Self::HeroAvatarColor)
      .Property("Influence", &Self::Influence)
      .Property("HeroProgressBarPercent", &Self::HeroProgressBarPercent)
      .Property("CountTotalDailyQuests", [](const Self& s) { return Count(s.CountTotalDailyQuestsNumber()); })
      .Property("ShowCountTotalDailyQuests", [](const Self& s) { return s.CountTotalDailyQuestsNumber() > 0; })
      .Property("CountFinishedDailyQuests", [](const Self& s) { return Count(s.CountFinishedDailyQuestsNumber()); })
      .Property("ShowCountFinishedDailyQuests", [](const Self& s) { return s.CountFinishedDailyQuestsNumber() > 0; })
      .Property("TimerDailyQuests", &Self::TimerDailyQuests)
      .Property("IsMap", &Self::IsMap)
      .Property("IsCity", &Self::IsCity)
      .Property("FinishedQuestsNumber", &Self::FinishedQuestsNumber)
      .Property("CountQuestsNumber", &Self::CountQuestsNumber)
      .Property("CountQuests", [](const Self& s) { return Count(s.CountQuestsNumber()); })
      .Property("CountFinishedQuests", [](const Self& s) { return Count(s.FinishedQuestsNumber()); })
      .Property("ShowCountQuests", [](const Self& s) { return s.CountQuestsNumber() > 0; })
      .Property("ShowCountFinishedQuests", [](const Self& s) { return s.FinishedQuestsNumber() > 0; })
      .Property("ShowQuestFlag", &Self::ShowQuestFlag)
      .Property("RecommendedQuestIcon", &Self::RecommendedQuestIcon)
      .Property("ShowDefaultQuestIcon", &Self::ShowDefaultQuestIcon)
      .Property("LastQuest", [](const Self& s) { return const_cast<Self&>(s).LastQuest(); })
      .Property("CurrentQuestActive", &Self::CurrentQuestActive)
      .Property("IsActCompleted", &Self::IsActCompleted)
      .Property("DailyChestTimer", &Self::DailyChestTimer)
      .Property("DailyChestTimerIsVisible", [](const Self& s) { return !s.DailyChestTimer().empty(); })
      .Property("DailyChestIsVisible", [](const Self&) { return true; })
      .Property("DailyChestState", [](const Self& s) { return const_cast<Self&>(s).DailyChestState(); })
      .Property("DailyChestCanClame", [](const Self&) { return false; })
      .Property("ShowDailyBonus", &Self::ShowDailyBonus)
      .Property("ShowMaintenanceChest", &Self::ShowMaintenanceChest)
      .Property("MaintenanceChestState", &Self::MaintenanceChestState)
      .Property("TimerEventsText", &Self::TimerEventsText)
      .Property("EventIcon", &Self::EventIcon)
      .Property("IsSpecialOfferTimerIsOn", [](const Self&) { return false; })
      .Property("SpecialOffer", &Self::SpecialOffer)
      .Property("SpecialOfferTimer", &Self::SpecialOfferTimer)
      .Property("CountSubscriptionComlited",
                [](const Self& s) { return std::to_string(s.CountSubscriptionComlitedNumber()); })
      .Property("ShowCountSubscriptionComlited", [](const Self& s) { return s.CountSubscriptionComlitedNumber() > 0; })
      .Property("ShowAllianceHallIcon", &Self::ShowAllianceHallIcon)
      .Property("AllianceHallsTimer", &Self::AllianceHallsTimer)
      .Property("IsAllianceHallShielded", &Self::IsAllianceHallShielded)
      .Property("PVPLeague", &Self::PVPLeague)
      .Property("ShowVipTimer", &Self::ShowVipTimer)
      .Property("VipTimer", &Self::VipTimer)
      .Property("ShowNews", [](const Self& s) { return s.NewsCountNumber() > 0; })
      .Property("NewsCount", [](const Self& s) { return Count(s.NewsCountNumber()); })
      .Property("ShowCampaignChanges", &Self::ShowCampaignChanges)
      .Property("CampaignChangesCount", &Self::CampaignChangesCount)
      .Property("CountSiegedSatellites", [](const Self& s) { return Count(s.CountSiegedSatellitesNumber()); })
      .Property("ShowCountSiegedSatellites", [](const Self& s) { return s.CountSiegedSatellitesNumber() > 0; })
      .Property("CountSatelliteEvents", [](const Self& s) { return Count(s.CountSatelliteEventsNumber()); })
      .Property("ShowCountSatelliteEvents", [](const Self& s) { return s.CountSatelliteEventsNumber() > 0; })
      .Property("BoostCount", [](const Self& s) { return Count(s.BoostCountNumber()); })
      .Property("ShowBoostCount", [](const Self& s) { return s.BoostCountNumber() > 0; })
      .Property("BoostTimer", &Self::BoostTimer)
      .Property("ShowBoostTimer", [](const Self& s) { return !s.BoostTimer().empty(); })
      .Property("BoostIcon", &Self::BoostIcon)
      .Action("OnHeroButtonClick", &Self::OnHeroButtonClick)
      .Action("OpenQuests", &Self::OpenQuests)
      .Action("OpenActiveQuest", &Self::OpenActiveQuest)
      .Action("OpenDailyQuests", &Self::OpenDailyQuests)
      .Action("OpenDailyBonus", &Self::OpenDailyBonus)
      .Action("OpenCampaign", &Self::OpenCampaign)
      .Action("OpenEvents", &Self::OpenEvents)
      .Action("OpenVip", &Self::OpenVip)
      .Action("OpenStore", &Self::OpenStore)
      .Action("OpenBoostersShop", &Self::OpenBoostersShop)
      .Action("OpenBankSpecialOffer", &Self::OpenBankSpecialOffer)
      .Action("OpenNews", &Self::OpenNews)
      .Action("OpenSurvey", &Self::OpenSurvey)
      .Action("OpenDailyChest", &Self::OpenDailyChest)
      .Action("OpenMaintenanceChest", &Self::OpenMaintenanceChest)
      .Action("OpenRanking", &Self::OpenRanking)
      .Action("OpenPVPRanking", &Self::OpenPVPRanking)
      .Action("OpenCitadelProfile", &Self::OpenCitadelProfile)
      .Action("OpenAllianceHalls", &Self::OpenAllianceHalls)
      .Action("OpenSatellites", &Self::OpenSatellites)
      .Action("OpenMiniMap", &Self::OpenMiniMap);
}

PlayerState* TownTopUIPanel::State() { return Game::HasState() ? &Game::State() : nullptr; }

GameState TownTopUIPanel::CurrentState() const { return HudGame::CurrentState(); }

// ---- Start-up and listeners.

void TownTopUIPanel::OnStart() {
  MakeBindReadyAndRebindAll();
  Init();
}

void TownTopUIPanel::Init() {
  const Lifetime game = HudGame::GameLifetimeOr(Existence());
  _panelLifetime.emplace(
      Lifetimes::Define(Lifetimes::CreateIntersection({game, Existence()}).Lifetime(), "TownTopUIPanel"));
  const Lifetime& panel = _panelLifetime->Lifetime();
  PlayerState* state = State();
  TownTopQuestFlag::Sources sources{
      .recommendedQuest = [] { return Game::HasState() ? Game::State().Quests().RecommendedQuest() : nullptr; },
      .controllerActive =
          [] {
            UIManager* screens = HudGame::Screens();
            return screens && !screens->History().empty();
          },
      .research = state ? &state->ResearchLab() : nullptr,
      .army = state ? &state->UserArmy() : nullptr,
      .city = state ? &state->City() : nullptr,
  };
  _flagPanel = std::make_unique<TownTopQuestFlag>(panel, engine::HandleOf<engine::Component>(*this), sources);
  _flagPanel->HideFlag();
  const Lifetime gameAndPanel = Lifetimes::CreateIntersection({game, Existence()}).Lifetime();
  if (state) Listen(*state, panel, gameAndPanel);
  ValidateQuestFlag();
  auto self = engine::HandleOf(*this);
  StartRoutine(
      [](engine::Handle<TownTopUIPanel> self) -> engine::Routine {
        while (true) {
          co_await engine::WaitSeconds{kEventIconSeconds};
          if (self) self->UpdateEventIconIndex();
        }
      }(self),
      panel);
  _heroProgressBarAcrLength = Game::IsPCVersion() ? 180.0f : 150.0f;
  RebindAll();
}

void TownTopUIPanel::Listen(PlayerState& state, const Lifetime& panel, const Lifetime& game) {
  auto self = engine::HandleOf(*this);
  // Every handler reaches the panel through its handle: one that is gone hears nothing.
  auto on = [self](auto action) {
    return [self, action](const auto&...) {
      if (self) action(*self);
    };
  };
  auto raise = [on](std::initializer_list<const char*> names) {
    std::vector<std::string> list(names.begin(), names.end());
    return on([list](TownTopUIPanel& panel) {
      for (const auto& name : list) panel.RaisePropertyChanged(name);
    });
  };
  _flagPanel->SubscribeOnChanged(panel, raise({"ShowQuestFlag"}));
  UpdateHeroInfo();
  state.Hero().ListenHeroChange(panel, on([](TownTopUIPanel& p) { p.UpdateHeroInfo(); }));
  state.Hero().ListenHeroLevelChange(panel, raise({"HeroLevel"}));
  state.Inventory().OnListenInventoryChanged(panel, [self](const Ref<InventoryItems>& changed) {
    if (!self || !changed) return;
    auto has = [&](std::string_view id) {
      return std::ranges::any_of(changed->Items,
                                 [&](const Ref<InventoryItem>& item) { return item && item->Itemid.Value() == id; });
    };
    if (has("XP")) {
      self->RaisePropertyChanged("XpProgress");
      self->RaisePropertyChanged("HalfXpProgress");
    }
    if (has("Energy")) {
      for (const char* name :
           {"EnergyProgress", "HalfEnergyProgress", "EnergyRemainTimeText", "ShowEnergyRemainTimer"}) {
        self->RaisePropertyChanged(name);
      }
    }
    if (has("Influence")) self->RaisePropertyChanged("Influence");
  });
  const bool canClaim = state.ChestManager().ChestState() && state.ChestManager().ChestState()->CanClaim;
  _chestState = _chestStateBeforeOpen = canClaim ? DailyChestAnimationState::Idle : DailyChestAnimationState::None;
  state.ChestManager().ListenScoutChestChange(game, on([](TownTopUIPanel& p) { p.OnLokiChestChanged(); }));
  state.ChestManager().ListenDailyBonusChange(game, raise({"ShowDailyBonus"}));
  state.ChestManager().ListenMeintenanceChest([self] {
    if (!self) return;
    self->RaisePropertyChanged("ShowMaintenanceChest");
    self->RaisePropertyChanged("MaintenanceChestState");
  });
  state.DailyQuests().ListenQuestsListRefreshed(game, on([](TownTopUIPanel& p) { p.OnDailyQuestsChanged(); }));
  state.DailyQuests().ListenQuestStatusChange(game, on([](TownTopUIPanel& p) { p.OnDailyQuestsChanged(); }));
  state.VipStatusManager().ListenVipStatusChange(game, raise({"ShowVipTimer"}));
  state.Quests().ListenCompletedCountChanged(game, on([](TownTopUIPanel& p) {
                                               p.ValidateQuestFlag();
                                               p.RaisePropertyChanged("CountFinishedQuests");
                                               p.RaisePropertyChanged("ShowCountFinishedQuests");
                                               p.RebindeSummaryQuestsInfo();
                                             }));
  state.Quests().ListenRecommendedQuestChanged(game, on([](TownTopUIPanel& p) {
                                                 p.ValidateQuestFlag();
                                                 p.RaisePropertyChanged("LastQuest");
                                                 p.RaisePropertyChanged("RecommendedQuestIcon");
                                                 p.RaisePropertyChanged("ShowDefaultQuestIcon");
                                                 p.RebindeSummaryQuestsInfo();
                                               }));
  state.EventsCalendar().ListenEventsCalendarChanged(game, raise({"ShowEventsTimer"}));
  state.Boosters().SubscribeMarkerChanged(game, on([](TownTopUIPanel& p) { p.RebindAll(); }));
  state.BankOffersManager().ListenBankOffersChanged(
      game, raise({"IsSpecialOfferTimerIsOn", "SpecialOffer", "SpecialOfferTimer", "CountSubscriptionComlited",
                   "ShowCountSubscriptionComlited"}));
  state.EventsCalendar().SubscribeOnManagerInitedAction(
      panel,
      raise({"ShowAllianceHallIcon", "AllianceHallsTimer", "IsAllianceHallShielded", "EventIcon", "TimerEventsText"}));
  state.AllianceHallManager().SubscribeOnManagerInitedAction(panel, raise({"IsAllianceHallShielded"}));
  state.AllianceHallManager().SubscribeOnAHStatesChanged(panel, raise({"IsAllianceHallShielded"}));
  if (UIManager* screens = HudGame::Screens()) {
    screens->OnOpen().Subscribe(panel, on([](TownTopUIPanel& p) {
                                  p.ValidateQuestFlag();
                                  p.ResetMaintenanceChest();
                                }));
    screens->OnClose().Subscribe(panel, on([](TownTopUIPanel& p) {
                                   p.ValidateQuestFlag();
                                   p.RaisePropertyChanged("DailyChestState");
                                 }));
    screens->OnUIAction().Subscribe(panel, on([](TownTopUIPanel& p) { p.RebindAll(); }));
  }
  state.SocialManager().ListenNewsListChanged(game, raise({"ShowNews", "NewsCount"}));
  state.Campaign().SubscribeOnActChanged(game, on([](TownTopUIPanel& p) {
                                           p.RaisePropertyChanged("CampaignChangesCount");
                                           p.RaisePropertyChanged("ShowCampaignChanges");
                                           p.RebindeSummaryQuestsInfo();
                                         }));
  auto satellites =
      raise({"CountSiegedSatellites", "CountSatelliteEvents", "ShowCountSiegedSatellites", "ShowCountSatelliteEvents"});
  state.SatelliteManager().SubscribeOnSatelliteLosted(game, satellites);
  state.SatelliteManager().SubscribeOnSatelliteChanged(game, satellites);
  state.SatelliteManager().SubscribeOnSatelliteAdded(game, satellites);
  state.CityButtonsManager().SubscribeOnStateCaptured(panel, [self] {
    if (self) self->RebindAll();
  });
  if (IStateSwitcher* states = HudGame::States()) {
    states->ListenStateChanged(panel, [self] {
      if (self) self->RebindAll();
    });
  }
}

void TownTopUIPanel::OnEnabled() {
  if (!_flagPanel) return;
  ValidateQuestFlag();
  RebindAll();
}

void TownTopUIPanel::OnDisabled() {
  if (_flagPanel) _flagPanel->HideFlag();
}

void TownTopUIPanel::OnDestroyed() {
  if (_panelLifetime) _panelLifetime->Terminate();
}

void TownTopUIPanel::ValidateQuestFlag() {
  if (_flagPanel) _flagPanel->ValidateQuestFlag();
}

void TownTopUIPanel::UpdateHeroInfo() {
  for (const char* name : {"HeroLevel", "Avatar", "HeroAvatarColor"}) RaisePropertyChanged(name);
}

void TownTopUIPanel::OnDailyQuestsChanged() {
  for (const char* name : {"CountTotalDailyQuests", "CountFinishedDailyQuests", "ShowCountTotalDailyQuests",
                           "ShowCountFinishedDailyQuests"}) {
    RaisePropertyChanged(name);
  }
  RebindeSummaryQuestsInfo();
}

void TownTopUIPanel::RebindeSummaryQuestsInfo() {
  for (const char* name : {"CountQuests", "CountFinishedQuests", "ShowCountQuests", "ShowCountFinishedQuests"}) {
    RaisePropertyChanged(name);
  }
}

void TownTopUIPanel::OnLokiChestChanged() {
  PlayerState* state = State();
  const bool canClaim = state && state->GachaChestManager().CanClaimChest();
  _chestState = _chestStateBeforeOpen = canClaim ? DailyChestAnimationState::Idle : DailyChestAnimationState::None;
  RebindAll();
}

void TownTopUIPanel::ResetMaintenanceChest() {
  _maintenancechestState = DailyChestAnimationState::Idle;
  RaisePropertyChanged("MaintenanceChestState");
}

// ---- The hero.

std::string TownTopUIPanel::PlayerName() const {
  PlayerState* state = State();
  return state ? state->PlayerName() : std::string();
}

std::string TownTopUIPanel::HeroLevel() const {
  PlayerState* state = State();
  return state && state->Hero().HeroInfo() ? std::to_string(state->Hero().HeroInfo()->Level) : std::string();
}

float TownTopUIPanel::XpProgress() const {
  PlayerState* state = State();
  if (!state) return 0;
  float progress = 0;
  Catch::Error([&] { progress = state->Inventory().XpProgress(); }, "The hero's experience could not be read: {0}");
  return progress;
}

float TownTopUIPanel::HalfXpProgress() const {
  return std::min(XpProgress() * HeroProgressBarPercent(), HeroProgressBarPercent());
}

std::string TownTopUIPanel::Avatar() const {
  PlayerState* state = State();
  const auto& hero = state ? state->Hero().HeroInfo() : Ref<HeroInfo>();
  std::string name = hero ? NameOf(WidgetServices::Icons().LoadHeroAvatar(*hero)) : std::string();
  return name.empty() ? std::string("icon_heroes") : name;
}

float TownTopUIPanel::EnergyProgress() const {
  PlayerState* state = State();
  if (!state) return 0;
  float progress = 0;
  Catch::Error([&] { progress = state->Inventory().EnergyFillProgress(); }, "The hero's energy could not be read: {0}");
  return progress;
}

float TownTopUIPanel::HalfEnergyProgress() const {
  return std::min(EnergyProgress() * HeroProgressBarPercent(), HeroProgressBarPercent());
}

std::string TownTopUIPanel::EnergyRemainTimeText() const {
  PlayerState* state = State();
  if (!state) return {};
  std::optional<TimeSpan> left;
  Catch::Error(
      [&] {
        left = state->Hero().EnergyRecoveryTime(state->BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
      },
      "The hero's energy recovery could not be read: {0}");
  return left ? DataFormatEx::ToTimerStr(*left, false) : std::string();
}

bool TownTopUIPanel::ShowEnergyRemainTimer() const {
  PlayerState* state = State();
  if (!state) return false;
  std::optional<TimeSpan> left;
  Catch::Error(
      [&] {
        left = state->Hero().EnergyRecoveryTime(state->BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
      },
      "The hero's energy recovery could not be read: {0}");
  return left && static_cast<std::int64_t>(left->TotalMinutes()) > 0;
}

engine::Color TownTopUIPanel::HeroAvatarColor() const {
  PlayerState* state = State();
  return state && state->Hero().InMarch() ? engine::Color{1, 1, 1, 0.5f} : engine::Color::White();
}

std::string TownTopUIPanel::Influence() const {
  PlayerState* state = State();
  return DataFormatEx::ToCommaString(state ? state->Inventory().Get("Influence") : 0);
}

// ---- Quests.

bool TownTopUIPanel::CampaignTutorial() const {
  PlayerState* state = State();
  return state && state->Campaign().IsTutorialEnabled();
}

int TownTopUIPanel::CountTotalDailyQuestsNumber() const {
  PlayerState* state = State();
  return state ? state->DailyQuests().TotalCountQuests() : 0;
}

int TownTopUIPanel::CountFinishedDailyQuestsNumber() const {
  PlayerState* state = State();
  return state ? state->DailyQuests().TotalCountCompletedQuests() : 0;
}

std::string TownTopUIPanel::TimerDailyQuests() const {
  PlayerState* state = State();
  return state ? state->DailyQuests().ActiveTimer() : std::string();
}

int TownTopUIPanel::FinishedQuestsNumber() const {
  PlayerState* state = State();
  if (!state) return 0;
  int count = state->Campaign().GetCompletedQuestsCount();
  if (!CampaignTutorial()) count += state->Quests().CompletedQuestsCount() + CountFinishedDailyQuestsNumber();
  return count;
}

int TownTopUIPanel::CountQuestsNumber() const {
  PlayerState* state = State();
  if (!state) return 0;
  int count = state->Campaign().GetActiveQuestsCount();
  if (!CampaignTutorial()) count += CountTotalDailyQuestsNumber();
  return count;
}

std::string TownTopUIPanel::RecommendedQuestIcon() const {
  PlayerState* state = State();
  const auto& quest = state ? state->Quests().RecommendedQuest() : Ref<QuestDescriptor>();
  return quest ? NameOf(WidgetServices::Icons().LoadIcon(*quest)) : std::string();
}

std::string TownTopUIPanel::CampaignText() const {
  PlayerState* state = State();
  const auto& act = state ? state->Campaign().CurrentAct() : Ref<CampaignActState>();
  if (!act || act->Status == CampaignItemStatus::CI_Claimed) return {};
  // The act's own text, else the text of its first active quest, as the game data name them.
  auto text = [](const std::string& key) {
    return key.empty() ? std::string() : LocalizationTerms::TryGet(key).value_or(std::string());
  };
  std::string result;
  if (act->Descriptor && act->Descriptor->ActId)
    result = text("CampaignAct_" + std::to_string(act->Descriptor->ActKind));
  if (result.empty() && !act->ActiveQuests.empty() && act->ActiveQuests.front() &&
      act->ActiveQuests.front()->Descriptor) {
    result = text(act->ActiveQuests.front()->Descriptor->OptionalLocalization);
  }
  return result;
}

std::string TownTopUIPanel::LastQuest() {
  PlayerState* state = State();
  const auto& quest = state ? state->Quests().RecommendedQuest() : Ref<QuestDescriptor>();
  std::string text = quest ? DataFormatEx::ToNoBreakSpaces(HudQuestText(*quest)) : std::string();
  _activeQuestType = QuestType::SuggestedQuest;
  const int r = _random->Range(0, 9);
  const bool tutorial = CampaignTutorial();
  const auto& act = state ? state->Campaign().CurrentAct() : Ref<CampaignActState>();
  if ((r % 2 == 0 || text.empty() || tutorial) && act && act->Status != CampaignItemStatus::CI_Claimed) {
    std::string campaign = CampaignText();
    if (!campaign.empty() || tutorial) {
      _activeQuestType = QuestType::Campaign;
      text = campaign;
    }
  }
  RaisePropertyChanged("CurrentQuestActive");
  return text;
}

bool TownTopUIPanel::IsActCompleted() const {
  PlayerState* state = State();
  const auto& act = state ? state->Campaign().CurrentAct() : Ref<CampaignActState>();
  return act && act->Status == CampaignItemStatus::CI_Completed;
}

bool TownTopUIPanel::ShowCampaignChanges() const {
  PlayerState* state = State();
  return state && state->Campaign().GetCompletedQuestsCount() > 0;
}

std::string TownTopUIPanel::CampaignChangesCount() const {
  PlayerState* state = State();
  return Count(state ? state->Campaign().GetCompletedQuestsCount() : 0);
}

int TownTopUIPanel::CurrentChapterIndex() const {
  PlayerState* state = State();
  return state ? state->Campaign().CurrentChapterIndex() : 0;
}

// ---- Chests, bonus, VIP, satellites, boosters, events.

std::string TownTopUIPanel::DailyChestTimer() const {
  PlayerState* state = State();
  return state ? state->ChestManager().ChestTimer() : std::string();
}

DailyChestAnimationState TownTopUIPanel::DailyChestState() {
  PlayerState* state = State();
  const bool canClaim = state && state->ChestManager().ChestState() && state->ChestManager().ChestState()->CanClaim;
  if (CurrentState() == GameState::City && canClaim && _chestState != DailyChestAnimationState::Opening) {
    _chestState = _chestStateBeforeOpen = DailyChestAnimationState::Idle;
  }
  return _chestState;
}

bool TownTopUIPanel::ShowDailyBonus() const {
  PlayerState* state = State();
  return state && state->ChestManager().CanCheckInToday();
}

bool TownTopUIPanel::ShowMaintenanceChest() const {
  PlayerState* state = State();
  return state && state->ChestManager().IsMaintenanceChestAvailable();
}

bool TownTopUIPanel::ShowVipTimer() const {
  PlayerState* state = State();
  return state && state->VipStatusManager().VipStatusIsActive();
}

std::string TownTopUIPanel::VipTimer() const {
  PlayerState* state = State();
  if (!state || !state->VipStatusManager().VipStatusIsActive() || !Game::HasState()) return {};
  const auto& timerId = state->VipStatusManager().GetState()->VipTimer;
  const Ref<TimerInfo> timer = timerId ? Game::Timers().GetTimerInfo(*timerId) : nullptr;
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : std::string();
}

int TownTopUIPanel::CountSiegedSatellitesNumber() const {
  PlayerState* state = State();
  return state ? state->SatelliteManager().GetSiegedSatellitesCount() : 0;
}

int TownTopUIPanel::CountSatelliteEventsNumber() const {
  PlayerState* state = State();
  return state ? state->SatelliteManager().GetSatelliteEventsCount() : 0;
}

int TownTopUIPanel::BoostCountNumber() const {
  PlayerState* state = State();
  if (!state) return 0;
  std::uint64_t total = 0;
  for (const auto& item : state->Inventory().AllItems()) {
    if (item && item->Itemid.Value().starts_with("Booster")) total += item->Count;
  }
  return static_cast<int>(std::min<std::uint64_t>(total, INT32_MAX));
}

std::string TownTopUIPanel::BoostTimer() const {
  PlayerState* state = State();
  const Ref<TimerInfo> timer = state ? state->Boosters().GetMinActiveTimer() : nullptr;
  return timer ? DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*timer, Now())) : std::string();
}

std::string TownTopUIPanel::BoostIcon() const {
  PlayerState* state = State();
  const auto card = state ? state->Boosters().GetMinActiveTimerBoost() : nullptr;
  if (!card || card->BoosterId.Value().empty()) return {};
  return NameOf(WidgetServices::Icons().LoadIcon(ItemId(card->BoosterId.Value())));
}

int TownTopUIPanel::NewsCountNumber() const {
  PlayerState* state = State();
  return state ? static_cast<int>(std::min<std::size_t>(state->SocialManager().GetUnreadNews().size(), INT32_MAX)) : 0;
}

std::vector<Ref<CalendarItemData>> TownTopUIPanel::EventsList() const {
  PlayerState* state = State();
  if (!state) return {};
  return state->EventsCalendar().GetEvents().value_or(std::vector<Ref<CalendarItemData>>{});
}

std::string TownTopUIPanel::TimerEventsText() const {
  const auto events = EventsList();
  if (eventIconIndex < 0 || eventIconIndex >= static_cast<int>(events.size()) || !events[eventIconIndex]) return {};
  const auto& item = *events[eventIconIndex];
  const std::int64_t end = item.StartTimeUtcTicks + item.DurationTicks;
  const std::int64_t left = std::max<std::int64_t>(0, end - SystemWallClock::Instance().UtcNow().Ticks());
  return DataFormatEx::ToTimerStr(TimeSpan(left), true);
}

std::string TownTopUIPanel::EventIcon() const {
  const auto events = EventsList();
  if (eventIconIndex < 0 || eventIconIndex >= static_cast<int>(events.size()) || !events[eventIconIndex]) return {};
  const auto& item = *events[eventIconIndex];
  if (item.Kind == CalendarEventKind::KingdomEvent && item.KingdomEventDerscriptor &&
      item.KingdomEventDerscriptor->Boost) {
    return NameOf(WidgetServices::Icons().LoadEventIcon(item.KingdomEventDerscriptor->Boost->Kind));
  }
  return {};
}

void TownTopUIPanel::UpdateEventIconIndex() {
  ++eventIconIndex;
  PlayerState* state = State();
  if (!state || !state->EventsCalendar().GetEvents()) return;
  if (eventIconIndex >= static_cast<int>(EventsList().size())) eventIconIndex = 0;
  RaisePropertyChanged("EventIcon");
  RaisePropertyChanged("TimerEventsText");
}

// ---- Commands.

void TownTopUIPanel::OnHeroButtonClick() { Open(WindowId::HeroHouseWide, 1); }

void TownTopUIPanel::OpenQuests() {
  if (CampaignTutorial()) return Open(WindowId::Campaign, 0);
  size_t tab = 0;
  if (UIManager* screens = HudGame::Screens()) {
    const std::any stored = screens->GetDataFromWindowStorage(WindowId::Quests);
    if (const int* index = std::any_cast<int>(&stored)) {
      tab = static_cast<size_t>(std::max(0, *index));
    } else if (PlayerState* state = State(); state && state->Campaign().IsCompleted()) {
      tab = 1;
    }
  }
  Open(WindowId::Quests, tab, CurrentChapterIndex());
}

void TownTopUIPanel::OpenActiveQuest() {
  if (CampaignTutorial()) return Open(WindowId::Campaign, 0);
  Open(WindowId::Quests, static_cast<size_t>(_activeQuestType), CurrentChapterIndex());
}

void TownTopUIPanel::OpenDailyQuests() { Open(WindowId::DailyQuests, 0); }
void TownTopUIPanel::OpenDailyBonus() { Open(WindowId::DailyBonus, 0); }
void TownTopUIPanel::OpenCampaign() { Open(WindowId::Campaign, 0); }
void TownTopUIPanel::OpenEvents() { Open(WindowId::Events, 0); }
void TownTopUIPanel::OpenVip() { Open(WindowId::VipStatusInfo, 0); }
void TownTopUIPanel::OpenNews() { Open(WindowId::News, 0); }
void TownTopUIPanel::OpenSurvey() { WidgetServices::OpenPopup(PopupId::Survey, {}); }
void TownTopUIPanel::OpenRanking() { Open(WindowId::Ranking, 0); }
void TownTopUIPanel::OpenPVPRanking() { Open(WindowId::PVPRanking, 0); }
void TownTopUIPanel::OpenCitadelProfile() { Open(WindowId::Citadel, 1); }
void TownTopUIPanel::OpenAllianceHalls() { Open(WindowId::AllianceHallList, 0); }
void TownTopUIPanel::OpenSatellites() { Open(WindowId::Satellites, 0); }
void TownTopUIPanel::OpenMiniMap() { Open(WindowId::MiniMap, 0); }

void TownTopUIPanel::OpenStore() {
  if (SpecialOffer()) {
    Open(WindowId::BankOffers, 2);
    Analytics::LogOpenShop("BankOffers", "TownTopUIPanel");
    return;
  }
  Open(WindowId::CroppedBank, 0);
  Analytics::LogOpenShop("CroppedBank", "TownTopUIPanel");
}

void TownTopUIPanel::OpenBankSpecialOffer() {
  if (!SpecialOffer()) {
    WidgetServices::ShowError(LocalizationTerms::Get("BankOffer_SpecialOfferMissed"));
    return;
  }
  Open(WindowId::BundleDetail, 0);
  Analytics::LogOpenShop("BundleDetail", "TownTopUIPanel");
}

bool TownTopUIPanel::SpecialOffer() const {
  PlayerState* state = State();
  if (!state) return false;
  const auto offers = state->BankOffersManager().GetSpecialOffers();
  return !offers.empty() && offers.front();
}

std::string TownTopUIPanel::SpecialOfferTimer() const {
  PlayerState* state = State();
  if (!state || !SpecialOffer()) return {};
  auto& bank = state->BankOffersManager();
  const std::int64_t end = bank.GetSpecialOffers().front()->EndTimeUtc;
  // Asking again at every rebind would send a request a frame while the server has not answered yet.
  if (end <= SystemWallClock::Instance().UtcNow().Ticks() && _refreshAskedFor != bank.CurrentOffers().Get()) {
    _refreshAskedFor = bank.CurrentOffers().Get();
    bank.UpdateAllOffers();
  }
  return DataFormatEx::ToDateTimeString(end, SystemTimeZone::Instance());
}

std::uint32_t TownTopUIPanel::CountSubscriptionComlitedNumber() const {
  PlayerState* state = State();
  return state ? state->BankOffersManager().CanTakeRewardSubscrabsionsAmount() : 0;
}

bool TownTopUIPanel::ShowAllianceHallCycle(const CalendarItemData* cycle, std::int64_t nowUtcTicks) {
  if (!cycle) return false;
  if (cycle->CurrentAllianceHallState != 1) return true;
  const std::int64_t left = cycle->StartTimeUtcTicks + cycle->DurationTicks - nowUtcTicks;
  return left < TimeSpan::FromDays(1).Ticks();
}

bool TownTopUIPanel::ShowAllianceHallIcon() const {
  PlayerState* state = State();
  if (!state) return false;
  const auto cycle = state->EventsCalendar().GetShieldEvent();
  return ShowAllianceHallCycle(cycle.Get(), SystemWallClock::Instance().UtcNow().Ticks());
}

std::string TownTopUIPanel::AllianceHallsTimer() const {
  PlayerState* state = State();
  const auto cycle = state ? state->EventsCalendar().GetShieldEvent() : nullptr;
  if (!cycle) return {};
  const std::int64_t end = cycle->StartTimeUtcTicks + cycle->DurationTicks;
  const std::int64_t left = std::max<std::int64_t>(0, end - SystemWallClock::Instance().UtcNow().Ticks());
  return DataFormatEx::ToTimerStr(TimeSpan(left), true);
}

bool TownTopUIPanel::IsAllianceHallShielded() const {
  PlayerState* state = State();
  return state && state->AllianceHallManager().ShieldIsUp(nullptr);
}

std::string TownTopUIPanel::PVPLeague() const {
  PlayerState* state = State();
  if (!state) return {};
  const auto score = static_cast<int>(std::min<std::uint64_t>(state->Inventory().Get("PVPRanking"), INT32_MAX));
  return NameOf(state->PVPRankingManager().GetIcoLegueOfScore(score, 0));
}

void TownTopUIPanel::OpenBoostersShop() {
  Open(WindowId::BoostersShopCategories, 0);
  Analytics::LogOpenShop("BoostersShopCategories", "TownTopUIPanel");
}

void TownTopUIPanel::OpenDailyChest() {
  if (_chestState == DailyChestAnimationState::Opening) return;
  _chestStateBeforeOpen = _chestState;
  _chestState = DailyChestAnimationState::Opening;
  StartRoutine(OpenDailyChestRoutine(), _panelLifetime ? _panelLifetime->Lifetime() : Existence());
  RebindAll();
}

engine::Routine TownTopUIPanel::OpenDailyChestRoutine() {
  co_await engine::WaitSeconds{kDailyChestOpenSeconds};
  if (CurrentState() != GameState::City || HudGame::SwitchInProcess()) {
    _chestState = _chestStateBeforeOpen;
  } else {
    Open(WindowId::GachaChest, 0);
    _chestState = _chestStateBeforeOpen = DailyChestAnimationState::None;
  }
  RebindAll();
}

void TownTopUIPanel::OnDailyChestPopUpHide_ShowChest() {
  _chestState = _chestStateBeforeOpen = DailyChestAnimationState::None;
  RebindAll();
}

void TownTopUIPanel::OpenMaintenanceChest() {
  if (_maintenancechestState == DailyChestAnimationState::Opening) return;
  _maintenancechestState = DailyChestAnimationState::Opening;
  StartRoutine(OpenMaintenanceChestRoutine(), _panelLifetime ? _panelLifetime->Lifetime() : Existence());
  RaisePropertyChanged("MaintenanceChestState");
}

engine::Routine TownTopUIPanel::OpenMaintenanceChestRoutine() {
  co_await engine::WaitSeconds{kMaintenanceChestOpenSeconds};
  UIManager* screens = HudGame::Screens();
  const bool windowOpen = screens && screens->HistoryPagesCount() > 0;
  PlayerState* state = State();
  if (CurrentState() != GameState::City || HudGame::SwitchInProcess() || windowOpen || !state) {
    _maintenancechestState = DailyChestAnimationState::Idle;
  } else {
    state->ChestManager().OpenMaintenanceChest();
  }
  RaisePropertyChanged("ShowMaintenanceChest");
  RaisePropertyChanged("MaintenanceChestState");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopUIPanel)
