// TownTopUIPanel: the top strip of the HUD over the city and the kingdom map: the hero's portrait with level and
// the experience and energy arcs, influence, the quest line with its counters and flag, daily quests, the daily
// and maintenance chests, the check-in bonus, events, VIP, campaign changes, satellites and boosters, and the
// buttons that open their screens. Every value is read from the managers when a binder asks; the panel raises the
// names that a manager's change touches. It lives with the HUD: the panel's own listeners end with it, those on
// the game's lifetime with the game, and none of them reaches a panel that is gone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/random.h"
#include "engine/render/color.h"
#include "engine/scene/routine.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "screens/hud/town_top_quest_flag.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class PlayerState;

enum class QuestType : int32_t { Campaign = 0, SuggestedQuest = 1 };
ORBISK_ENUM_NAMES(QuestType, Campaign, SuggestedQuest)

enum class DailyChestAnimationState : int32_t { None = 0, Idle = 1, Opening = 2 };
ORBISK_ENUM_NAMES(DailyChestAnimationState, None, Idle, Opening)

class TownTopUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TownTopUIPanel>& members);

  static constexpr double kEventIconSeconds = 15;
  static constexpr double kDailyChestOpenSeconds = 1.3;
  static constexpr double kMaintenanceChestOpenSeconds = 1.2;

  bool ShowEventsTimer = false;
  int32_t LastQuestTabIndex = 0;

  // ---- The hero.
  // The player's name, as the player chose it.
  std::string PlayerName() const;
  std::string HeroLevel() const;
  float XpProgress() const;
  float HalfXpProgress() const;
  std::string Avatar() const;
  float EnergyProgress() const;
  float HalfEnergyProgress() const;
  std::string EnergyRemainTimeText() const;
  bool ShowEnergyRemainTimer() const;
  engine::Color HeroAvatarColor() const;
  std::string Influence() const;
  float HeroProgressBarPercent() const noexcept { return _heroProgressBarAcrLength / 360; }
  float HeroProgressBarAcrLength() const noexcept { return _heroProgressBarAcrLength; }

  // ---- Quests.
  int CountTotalDailyQuestsNumber() const;
  int CountFinishedDailyQuestsNumber() const;
  std::string TimerDailyQuests() const;
  bool IsMap() const { return CurrentState() == GameState::Kingdom; }
  // The city is shown: the quest line belongs to it, not to either map.
  bool IsCity() const { return CurrentState() == GameState::City; }
  int FinishedQuestsNumber() const;
  int CountQuestsNumber() const;
  bool ShowQuestFlag() const { return _flagPanel && _flagPanel->ShowQuestFlag(); }
  std::string RecommendedQuestIcon() const;
  bool ShowDefaultQuestIcon() const { return RecommendedQuestIcon().empty(); }
  // Chosen anew at each read: the recommended quest, or now and then the campaign's task.
  std::string LastQuest();
  QuestType CurrentQuestActive() const noexcept { return _activeQuestType; }
  bool IsActCompleted() const;
  bool ShowCampaignChanges() const;
  std::string CampaignChangesCount() const;

  // ---- Chests, bonus, VIP, satellites, boosters.
  std::string DailyChestTimer() const;
  DailyChestAnimationState DailyChestState();
  bool ShowDailyBonus() const;
  bool ShowMaintenanceChest() const;
  DailyChestAnimationState MaintenanceChestState() const noexcept { return _maintenancechestState; }
  bool ShowVipTimer() const;
  std::string VipTimer() const;
  int CountSiegedSatellitesNumber() const;
  int CountSatelliteEventsNumber() const;
  int BoostCountNumber() const;
  std::string BoostTimer() const;
  std::string BoostIcon() const;
  std::string TimerEventsText() const;
  std::string EventIcon() const;
  // The news entries the player has not read yet.
  int NewsCountNumber() const;

  // ---- Bank, alliance halls, ladder.
  // A special offer is listed and the first is not empty.
  bool SpecialOffer() const;
  // The first special offer's end as a local date and time; a passed end asks for fresh offers, once per offers.
  std::string SpecialOfferTimer() const;
  std::uint32_t CountSubscriptionComlitedNumber() const;
  bool ShowAllianceHallIcon() const;
  // The time left in the alliance halls' cycle, with seconds; empty without one.
  std::string AllianceHallsTimer() const;
  bool IsAllianceHallShielded() const;
  // The league of the player's ladder score.
  std::string PVPLeague() const;
  // The halls' cycle shows: outside the halls' peace (state 1) always, in it only in its last day.
  static bool ShowAllianceHallCycle(const CalendarItemData* cycle, std::int64_t nowUtcTicks);

  // ---- Commands.
  void OnHeroButtonClick();
  void OpenQuests();
  void OpenActiveQuest();
  void OpenDailyQuests();
  void OpenDailyBonus();
  void OpenCampaign();
  void OpenEvents();
  void OpenVip();
  void OpenStore();
  void OpenBoostersShop();
  void OpenBankSpecialOffer();
  void OpenNews();
  void OpenSurvey();
  void OpenDailyChest();
  void OpenMaintenanceChest();
  void OpenRanking();
  void OpenPVPRanking();
  void OpenCitadelProfile();
  void OpenAllianceHalls();
  void OpenSatellites();
  void OpenMiniMap();
  void OnDailyChestPopUpHide_ShowChest();
  void UpdateEventIconIndex();

  TownTopQuestFlag* QuestFlag() const { return _flagPanel.get(); }

  // The randomness of the quest line; the panel's own generator by default.
  void SetRandom(IRandom& random) { _random = &random; }

 protected:
  void OnStart() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Init();
  void Listen(PlayerState& state, const Lifetime& panel, const Lifetime& game);
  void UpdateHeroInfo();
  void OnDailyQuestsChanged();
  void RebindeSummaryQuestsInfo();
  void OnLokiChestChanged();
  void ResetMaintenanceChest();
  void ValidateQuestFlag();
  GameState CurrentState() const;
  bool CampaignTutorial() const;
  std::string CampaignText() const;
  int CurrentChapterIndex() const;
  std::vector<Ref<CalendarItemData>> EventsList() const;
  engine::Routine OpenDailyChestRoutine();
  engine::Routine OpenMaintenanceChestRoutine();
  static PlayerState* State();

  float _heroProgressBarAcrLength = 150;
  // The offers for which fresh ones were asked because the special offer had ended.
  mutable const BankOffers* _refreshAskedFor = nullptr;
  QuestType _activeQuestType = QuestType::SuggestedQuest;
  Random _ownRandom{0x70b5u};
  IRandom* _random = &_ownRandom;
  DailyChestAnimationState _chestState = DailyChestAnimationState::None;
  DailyChestAnimationState _chestStateBeforeOpen = DailyChestAnimationState::None;
  DailyChestAnimationState _maintenancechestState = DailyChestAnimationState::None;
  std::unique_ptr<TownTopQuestFlag> _flagPanel;
  int eventIconIndex = 0;
  std::optional<LifetimeDefinition> _panelLifetime;
};

}  // namespace orbisk
