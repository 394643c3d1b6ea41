/*
 * Keeps one widget in step with a server timer it knows by id. Initialize forgets the previous
 * timer, opens a new lifetime for the alliance subscriptions and runs Step; OnUpdate then repeats
 * Step, which reads the record from the timer table again, moves the bar and raises the time. The
 * getters work out their answers from `_timerInfo` and the player state when asked, so a change
 * reaches the screen when a property is raised or the widget is rebound. The player's actions
 * choose by the timer's kind which window to open or which request to send.
 */
#include "ui/widgets/game/timer_widget.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/items/item_id_ex.h"
#include "model/items/timer_info_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_forge_queue.h"
#include "state/client_research_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/behaviours/small_behaviours.h"
#include "ui/navigation/city_navigation.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = TimerWidget;

// The kinds CanBoost accepts, which gates both Boost and BoostForFree. The kinds of the free list
// below stand here too; one added there alone would get a Free button whose press does nothing.
constexpr TimerKind kBoostable[] = {TimerKind::BuildTimer, TimerKind::TrainTimer,      TimerKind::ResearchTimer,
                                    TimerKind::MarchTimer, TimerKind::CraftTimer,      TimerKind::HealTimer,
                                    TimerKind::FuseTimer,  TimerKind::DailyQuestTimer, TimerKind::BeastsTrainTimer};
// The kinds Step tests for a free finish. For other kinds, such as training or a march, `_free`
// stays false.
constexpr TimerKind kFreeBoostable[] = {TimerKind::BuildTimer, TimerKind::ResearchTimer, TimerKind::CraftTimer,
                                        TimerKind::HealTimer, TimerKind::FuseTimer};

// The array is taken by reference so that its length is deduced, and a list can grow without a
// count to keep beside it.
template <size_t N>
bool In(const TimerKind (&kinds)[N], TimerKind kind) {
  return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

const engine::Color kWhite{1, 1, 1, 1};

RichText White(std::string_view text) { return RichText::Colored(text, kWhite); }

// `b` is left out for terms with one value, as the heal, craft and fuse descriptions do; the term
// is then formatted with an empty second text.
std::string FormatDescription(std::string_view term, const RichText& a, const RichText& b = {}) {
  return RichText::Format(RichText::Term(term), a, b).Markup();
}

// The first troop of a training list, or null.
Ref<Troop> FirstTroop(const std::vector<Ref<Troop>>& list) { return list.empty() ? nullptr : list.front(); }

// The name for analytics, not for the screen: the type's own name or, when that is empty, the name
// of its kind, neither of them localized. TrainDescription is the one that shows a localized name.
std::string UnitTypeName(const Troop& troop) {
  if (!troop.CombatUnitType) return {};
  const auto& type = *troop.CombatUnitType;
  return std::string(type.Name.empty() ? EnumName(type.Kind) : type.Name.Value());
}

// Tells of the first batch in the queue, not the sum of all batches. An empty queue gives an empty
// text, which makes Caption fall back to the kind's name.
std::string TrainDescription(std::string_view term, const std::vector<Ref<Troop>>& queue) {
  auto first = FirstTroop(queue);
  if (!first) return {};
  const std::string unit = first->CombatUnitType ? CombatUnitTypeEx::GetLocalizedName(*first->CombatUnitType) : "";
  return FormatDescription(term, White(std::to_string(first->Amount)), White(unit));
}

// Runs `send` before it returns, or not at all when there is no client. The cancel callbacks rely
// on this: they capture their local `request` by reference, which would dangle if `send` were
// stored and run later.
void SendOrWarn(const char* what, const std::function<void(ActionServiceClient&)>& send) {
  if (auto* rpc = WidgetServices::Rpc()) {
    send(*rpc);
  } else {
    Log::Format(LogType::Warning, "The timer's {0} was not sent", {std::string(what)});
  }
}

}  // namespace

// The names given here are the ones RaisePropertyChanged is called with ("Time", "Caption",
// "KindName", "KindIcon"). Rename one here and its call must change too, or the bound text stops
// being renewed.
void Self::Describe(engine::Members<Self>& members) {
  members.Field("slider", &Self::slider)
      .Property("KindName", &Self::KindName)
      .ForCode()
      .Property("TimerKindEnum", &Self::TimerKindEnum)
      .ForCode()
      .Property("KindIcon", &Self::KindIcon)
      .Property("TimerDescription", &Self::TimerDescription)
      .Property("Caption", &Self::Caption)
      .Property("Free", &Self::Free)
      .ForCode()
      .Property("ButtonKind", &Self::ButtonKind)
      .Property("Time", &Self::Time)
      .Property("CanBoost", &Self::CanBoost)
      .Property("Inverse", &Self::Inverse, &Self::SetInverse)
      .ForCode()
      .Action("Boost", &Self::Boost)
      .Action("BoostForFree", &Self::BoostForFree)
      .Action("AskForHelp", &Self::AskForHelp)
      .Action("Cancel", &Self::Cancel)
      .ForCode()
      .Action("OpenActivity", &Self::OpenActivity)
      .ForCode();
}

// The free flag, the activity's words and the shown seconds belong to the previous timer and are
// dropped first. A screen must therefore call NameActivity after this, not before.
void Self::Initialize(const TimerId& timerId) {
  _free = false;
  _activity.clear();
  _timerId = timerId;
  _timerInfo = nullptr;
  _shownSeconds.reset();
  // The old lifetime ends before the new one is defined, so two sets of subscriptions do not call
  // this widget at once when a row is bound again.
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
  // Defined under the game's lifetime, so the subscriptions end with the game as well as with the
  // widget or its next binding.
  _lifetimeDefinition.emplace(Lifetimes::Define(Game::Lifetime()));
  const Lifetime binding = _lifetimeDefinition->Lifetime();
  if (Game::HasState()) {
    auto& alliances = Game::State().AlliancesManager();
    // The callbacks hold a handle and test it instead of capturing `this`, because an event may
    // come when the widget is already gone.
    auto self = engine::HandleOf(*this);
    alliances.SubscribeOnMyHelpChanged(binding, [self](const Ref<MyAllianceHelpEntry>& entry) {
      if (self) self->OnAllianceHelpChanged(entry);
    });
    // Joining, changing or losing an alliance can change whether help may be asked for, so the
    // main button has to be worked out again.
    alliances.SubscribeUserAllianceChanged(binding, [self](const Ref<AllianceInfo>&) {
      if (self) self->RebindAll();
    });
    alliances.SubscribeOnExpelFromAlliance(binding, [self] {
      if (self) self->RebindAll();
    });
  }
  // Must come before Step, which makes the binding ready again once it finds the timer's record.
  // If the table does not hold the timer yet, the widget stays unready and later updates try
  // again.
  MakeBindUnready();
  Step();
  // Called last, so the listener finds the new lifetime and, if the table had it, the record
  // already in place. It is called even when no record was found.
  if (onInitializeWidget) onInitializeWidget(timerId);
}

// What is bound is the id of the timer found now, not the kind: when that timer ends, the next one
// of the same kind needs another call.
void Self::Initialize(TimerKind kind) {
  auto timer = Game::Timers().GetTimerInfo(kind);
  if (timer && timer->Id) Initialize(*timer->Id);
}

void Self::OnUpdate() { Step(); }

void Self::OnDestroyed() {
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
  _lifetimeDefinition.reset();
  BindableBehaviour::OnDestroyed();
}

// When the table no longer holds the timer, `_timerInfo` becomes null and this returns before
// raising anything. The screen keeps its last texts, while a getter asked after that returns its
// empty value and Boost does nothing.
void Self::Step() {
  if (!_timerId) return;
  _timerInfo = Game::Timers().GetTimerInfo(*_timerId);
  if (!_timerInfo) return;
  const auto now = Game::TimeSource().Now();
  const std::uint64_t seconds = TimerInfoEx::SecondsToFinish(*_timerInfo, now);
  // The first step that finds the record binds everything at once, the time included. The seconds
  // are then noted as shown, so that the check below does not raise the same time twice.
  if (!ReadyForBind()) {
    MakeBindReadyAndRebindAll();
    if (ReadyForBind()) _shownSeconds = seconds;
  }
  if (slider) slider->SetValue(static_cast<float>(TimerInfoEx::Progress(*_timerInfo, now)));
  // The time shown is in whole seconds: it is told again only when they change (a held binding tells nothing).
  if (seconds != _shownSeconds && !BindingHeld()) {
    // `_shownSeconds` moves on only together with a raise. If 12 was shown when the binding was
    // held and 9 seconds are left when it is released, the next step sees 9 against 12 and raises
    // the time; noting the seconds during the hold could lose that change.
    RaisePropertyChanged("Time");
    _shownSeconds = seconds;
  }
  // The countdown, its bar and the free speed-up change only when the seconds left do.
  if (const auto next = TimerInfoEx::SecondsToNextTick(*_timerInfo, now)) Stage().WakeIn(*next);
  // The bar and the time are done by now; the rest concerns the free finish, which needs a kind
  // that allows it and the player's boosts.
  if (!In(kFreeBoostable, _timerInfo->TimerKind) || !Game::HasState()) return;
  const uint64_t freeValue = Game::State().BoostsBag().GetCurrentValue(BoostKind::FreeTimerValue);
  // `_free` latches: testing it keeps the rebind to a single time instead of one at each update,
  // and it goes back to false in Initialize. The whole widget is rebound because both Free and
  // ButtonKind depend on the flag.
  if (TimerInfoEx::CanBoostFree(*_timerInfo, now, freeValue) && !_free) {
    _free = true;
    RebindAll();
  }
}

// Wraps the id in a new record, since the managers and requests take a reference to one. It is a
// copy, so nothing done to it reaches `_timerId`; it is null before the first binding.
Ref<TimerId> Self::IdRecord() const { return _timerId ? MakeRef<TimerId>(*_timerId) : nullptr; }

// The construction slot that this timer runs on. Null is an ordinary answer, when there is no
// player state or no cell has the timer, and callers must test for it.
Ref<CityCell> Self::CellOfTimer() const {
  return Game::HasState() ? Game::State().City().GetCellWithTimer(IdRecord()) : nullptr;
}

// Without a record this answers BuildTimer, so the result alone does not tell a construction from
// an unbound widget; Info() being null does.
TimerKind Self::TimerKindEnum() const { return _timerInfo ? _timerInfo->TimerKind : TimerKind::BuildTimer; }

std::string Self::KindName() const {
  if (!_timerInfo) return {};
  // One kind serves both building and demolition, and the cell's state tells which. With no cell
  // to ask, the name stays empty rather than risk naming the wrong one.
  if (_timerInfo->TimerKind == TimerKind::BuildTimer) {
    auto cell = CellOfTimer();
    if (!cell) return {};
    if (cell->State == BuildingCellState::Deconstructing) return LocalizationTerms::Get("BuildingDeconstruction");
  }
  return TimerInfoEx::GetLocalizedName(_timerInfo->TimerKind);
}

IconPreloader::Sprite Self::KindIcon() const {
  return _timerInfo ? TimerInfoEx::GetIcon(WidgetServices::Icons(), _timerInfo->TimerKind) : nullptr;
}

// The screen's own words go first, then the description, then the kind's name. The result is
// markup in all three cases: the description comes as markup already, and the two plain texts pass
// through RichText::Plain.
std::string Self::Caption() const {
  if (!_activity.empty()) return RichText::Plain(_activity).Markup();
  std::string description = TimerDescription();
  return description.empty() ? RichText::Plain(KindName()).Markup() : description;
}

void Self::NameActivity(std::string activity) {
  _activity = std::move(activity);
  RaisePropertyChanged("Caption");
}

// An empty result means there is nothing more to tell than the kind, and Caption relies on it for
// its fallback. That covers missing state, an empty queue and kinds with no case here.
std::string Self::TimerDescription() const {
  if (!_timerInfo || !_timerId || !Game::HasState()) return {};
  const TimerId& timerId = *_timerId;
  const TimerKind kind = _timerInfo->TimerKind;
  // The term is made from the enumerator's name, so BuildTimer asks for
  // "TimerKind_BuildTimer_Boost". Renaming an enumerator changes the term that is looked up.
  const std::string term = "TimerKind_" + std::string(EnumName(kind)) + "_Boost";
  PlayerState& state = Game::State();
  switch (kind) {
    case TimerKind::BuildTimer: {
      auto cell = CellOfTimer();
      if (!cell) return {};
      if (cell->State == BuildingCellState::Deconstructing) {
        return RichText::Term("BuildingDeconstruction").Markup();
      }
      if (!cell->Building) return {};
      // The level named is the one being built: a building now at level 4 is described with 5, a
      // new one at level 0 with 1.
      return FormatDescription(term, White(LocalizationExt::GetLocalizedName(cell->Building->BuildingType)),
                               White(std::to_string(cell->Building->Level + 1)));
    }
    case TimerKind::TrainTimer: return TrainDescription(term, state.UserArmy().Training());
    case TimerKind::BeastsTrainTimer: return TrainDescription(term, state.UserArmy().BeastTraining());
    case TimerKind::ResearchTimer: {
      if (state.ResearchLab().CheckQueueIsEmpty()) return {};
      // Looked up by this widget's timer, so the text belongs to the timer shown. The level is
      // again the present one plus one.
      auto research = state.ResearchLab().GetResearchByTimer(IdRecord());
      if (!research || !research->Research || !Game::HasData()) return {};
      auto descriptor = Game::Data().GetDescriptorForResearch(research->Research->ResearchId.Value());
      return FormatDescription(term, White(LocalizationExt::GetLocalizedName(descriptor)),
                               White(std::to_string(research->Research->Level + 1)));
    }
    case TimerKind::CraftTimer: {
      const auto& queue = state.CraftQueue().State();
      return FormatDescription(term, White(LocalizationTerms::Get(std::string(queue->CraftingEquipment) + "_Name")));
    }
    case TimerKind::HealTimer: {
      if (state.UserArmy().IsHealQueueEmpty()) return {};
      uint64_t healing = 0;
      // Adds up the troops of the entries that run on this timer and skips the others. With troops
      // of 30 and 20 under this id and 40 under another, the text says 50.
      for (const auto& entry : state.UserArmy().HealingQueue()) {
        if (!entry || !entry->TimerId || !(*entry->TimerId == timerId) || !entry->InProgress) continue;
        for (const auto& troop : entry->InProgress->Troops) healing += troop ? troop->Amount : 0;
      }
      return FormatDescription(term, White(std::to_string(healing)));
    }
    case TimerKind::FuseTimer: {
      const auto& gem = state.GemFuseQueue().State()->GemInFuse;
      if (gem.empty() || !Game::HasData()) return {};
      return FormatDescription(term, White(ItemIdEx::GetLocalizedName(Game::Data(), ItemId(gem))));
    }
    default: return {};
  }
}

// The order is the rule: a free finish wins over asking for help, and help over the paid speed-up.
// A timer that qualifies for both free and help shows Free.
TimerButtonKind Self::ButtonKind() const {
  if (_free) return TimerButtonKind::Free;
  if (Game::HasState() && _timerId && Game::State().AlliancesManager().CanAskForHelp(IdRecord())) {
    return TimerButtonKind::AskForHelp;
  }
  return TimerButtonKind::Boost;
}

std::string Self::Time() const {
  if (!_timerInfo) return {};
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_timerInfo, Game::TimeSource().Now()));
}

// True also means that `_timerInfo` is not null; Boost dereferences it on the strength of this
// check.
bool Self::CanBoost() const { return _timerInfo && In(kBoostable, _timerInfo->TimerKind); }

bool Self::Inverse() const { return _inverse; }

// The flag is kept here as well as in the bar, so Inverse can answer for a template without a
// slider.
void Self::SetInverse(bool inverse) {
  _inverse = inverse;
  if (slider) slider->SetReversed(inverse);
}

// Ask for it after Initialize, for instance in onInitializeWidget: one taken earlier ends when the
// next binding starts. Once the widget is destroyed the answer is the eternal lifetime again.
Lifetime Self::BindingLifetime() const {
  return _lifetimeDefinition ? _lifetimeDefinition->Lifetime() : Lifetime::Eternal();
}

void Self::Refresh() {
  RaisePropertyChanged("KindName");
  RaisePropertyChanged("KindIcon");
}

void Self::UpdateKindLocalization() { RaisePropertyChanged("KindName"); }

// The shop is opened with a march's id for a march and with the timer's id for other kinds, so the
// type of the argument tells it what is being sped up.
void Self::Boost() {
  if (!CanBoost() || !_timerId) return;
  const TimerId timerId = *_timerId;
  if (_timerInfo->TimerKind == TimerKind::MarchTimer) {
    Ref<MarchInfo> march;
    if (Game::HasState()) {
      march = Game::State().MapManager().Context().UserMarches().GetMarchWithTimer(timerId, false);
    }
    // A march timer whose march the player no longer has (it arrived, or the map has not heard of it yet): the
    // shop's speed-up needs the march, so nothing opens.
    if (!march || !march->MarchId) {
      Log::Format(LogType::Warning, "No march of the player runs the timer {0}", {std::string(timerId.Id.Value())});
      return;
    }
    WidgetServices::PlaySound(assets::AudioId::ButtonTimeBoost);
    // The shop takes the records themselves, not references to them.
    WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, *march->MarchId);
  } else {
    WidgetServices::PlaySound(assets::AudioId::ButtonTimeBoost);
    WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, timerId);
  }
  // Reached only when the shop was opened; the march branch that finds no march returns earlier
  // and is not counted.
  Analytics::LogOpenShop(EnumName(WindowId::PurchaseShopItems), "TimerWidget");
}

void Self::BoostForFree() {
  if (!CanBoost()) return;
  WidgetServices::PlaySound(assets::AudioId::ButtonTimeBoost);
  SendOrWarn("free finish", [id = IdRecord()](ActionServiceClient& rpc) { rpc.FreeBoostTimer(id); });
}

// Needs only the id, not the record. The button is worked out again when the alliance's entry for
// this timer arrives in OnAllianceHelpChanged.
void Self::AskForHelp() {
  if (!_timerId) return;
  SendOrWarn("help request", [id = IdRecord()](ActionServiceClient& rpc) { rpc.RequestAllianceHelp(id); });
  WidgetServices::PlaySound(assets::AudioId::ButtonTimeBoost);
}

// `onYes` runs when the player accepts, and by then the widget may be bound to another timer or
// destroyed. Callbacks passed here must own what they use: those in Cancel capture values, not
// `this` or the player state.
void Self::OpenCancelDialog(const std::string& term, std::function<void()> onYes) {
  YesNoContent::Data data;
  data.title = LocalizationTerms::Get("warning");
  data.content = LocalizationTerms::Get(term);
  data.acceptEvent = std::move(onYes);
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp, data);
}

// Each case gathers what its request and its analytics need before the dialog opens, so a Yes
// cancels what the player was asked about. Marches, daily quests and joint attacks have no case
// and do nothing.
void Self::Cancel() {
  if (!_timerInfo || !Game::HasState()) return;
  PlayerState& state = Game::State();
  switch (_timerInfo->TimerKind) {
    case TimerKind::BuildTimer: {
      auto cell = CellOfTimer();
      if (!cell) return;
      auto cellId = state.City().GetCellId(cell);
      if (!cellId) return;
      const BuildingType type = cell->Building ? cell->Building->BuildingType : BuildingType::EmptyBuilding;
      // The level reported is the one being built, as in the description: 5 for a building at
      // level 4, and 1 for a cell that holds no building yet.
      const int32_t level = cell->Building ? cell->Building->Level + 1 : 1;
      OpenCancelDialog("CancelBuildTimerConfirm", [id = *cellId, type, level] {
        auto request = MakeRef<CityCellId>();
        request->Id = id;
        SendOrWarn("cancel", [&request](ActionServiceClient& rpc) { rpc.CancelBuilding(request); });
        Analytics::LogBuildCanceled(type, level, id);
      });
      return;
    }
    case TimerKind::TrainTimer:
    case TimerKind::BeastsTrainTimer: {
      // Both training kinds share this case; the flag picks the queue, the question and the
      // request. The request carries Void, so it does not say which batch is meant.
      const bool beasts = _timerInfo->TimerKind == TimerKind::BeastsTrainTimer;
      auto first = FirstTroop(beasts ? state.UserArmy().BeastTraining() : state.UserArmy().Training());
      const int32_t barracks = state.City().GetEffectiveLevelOfBuilding(BuildingType::Barracks);
      OpenCancelDialog(beasts ? "CancelBeastsTrainTimerConfirm" : "CancelTrainTimerConfirm", [first, barracks, beasts] {
        if (first) Analytics::LogTrainCanceledEvent(UnitTypeName(*first), first->Amount, barracks);
        SendOrWarn("cancel", [beasts](ActionServiceClient& rpc) {
          auto empty = MakeRef<Void>();
          if (beasts) {
            rpc.CancelBeastsTrain(empty);
          } else {
            rpc.CancelTrain(empty);
          }
        });
      });
      return;
    }
    case TimerKind::ResearchTimer: {
      auto research = state.ResearchLab().GetResearchByTimer(IdRecord());
      if (!research || !research->Research) return;
      // Copied into a string of its own, because the research may have left the lab by the time
      // the dialog is answered.
      const std::string id(research->Research->ResearchId.Value());
      const int32_t level = research->Research->Level + 1;
      OpenCancelDialog("CancelResearchTimerConfirm", [id, level] {
        auto request = MakeRef<ResearchId>();
        request->Id = id;
        SendOrWarn("cancel", [&request](ActionServiceClient& rpc) { rpc.CancelResearch(request); });
        Analytics::LogResearchCanceled(id, level);
      });
      return;
    }
    case TimerKind::CraftTimer:
      OpenCancelDialog("CancelCraftTimerConfirm", [] {
        SendOrWarn("cancel", [](ActionServiceClient& rpc) { rpc.CancelCraft(MakeRef<Void>()); });
      });
      return;
    case TimerKind::HealTimer:
      OpenCancelDialog("CancelHealTimerConfirm", [] {
        SendOrWarn("cancel", [](ActionServiceClient& rpc) { rpc.CancelHealing(MakeRef<Void>()); });
      });
      return;
    case TimerKind::FuseTimer:
      OpenCancelDialog("CancelFuseTimerConfirm",
                       [] { SendOrWarn("cancel", [](ActionServiceClient& rpc) { rpc.CancelFuse(MakeRef<Void>()); }); });
      return;
    default: return;
  }
}

void Self::OpenActivity() {
  if (!_timerInfo || !Game::HasState()) return;
  PlayerState& state = Game::State();
  switch (_timerInfo->TimerKind) {
    case TimerKind::BuildTimer: {
      auto cell = CellOfTimer();
      auto cellId = cell ? state.City().GetCellId(cell) : std::nullopt;
      if (!cellId) return;
      auto id = MakeRef<CityCellId>();
      id->Id = *cellId;
      // A building still on its first construction has level 0 and gets the general information
      // window; from level 1 on, the window of its type opens.
      const bool built = cell->Building && cell->Building->Level > 0;
      const WindowId window = built
                                  ? BuildingWindowOf(cell->Building->BuildingType, WidgetServices::TutorialInProgress())
                                  : WindowId::GeneralInformation;
      WidgetServices::OpenTab(window, 0, TabUpgradeData{id, -1});
      return;
    }
    case TimerKind::TrainTimer: WidgetServices::OpenTab(WindowId::BarracksWide, 1, std::any()); return;
    case TimerKind::ResearchTimer: {
      auto academy = state.City().GetCellId(BuildingType::Academy);
      const auto& active = state.ResearchLab().ActiveResearch();
      if (!academy || !active || !active->Research || !Game::HasData()) return;
      auto academyId = MakeRef<CityCellId>();
      academyId->Id = *academy;
      auto descriptor = Game::Data().GetDescriptorForResearch(active->Research->ResearchId.Value());
      // The two windows go into the history before the research opens, outermost first, so that
      // going back leads from the research to its card group and then to the academy.
      WidgetServices::InsertHistory(WindowId::Academy, 1, academyId);
      WidgetServices::InsertHistory(WindowId::ResearchCards, 0, descriptor->VisualGroup);
      auto researchId = MakeRef<ResearchId>();
      researchId->Id = std::string(active->Research->ResearchId.Value());
      WidgetServices::OpenTab(WindowId::GeneralInformation, 0, TabUpgradeData{researchId, -1});
      return;
    }
    case TimerKind::CraftTimer: {
      if (!Game::HasData()) return;
      const auto& equipment = state.CraftQueue().State()->CraftingEquipment;
      auto recipe = Game::Data().GetCraftRecipeDescriptor(equipment);
      if (recipe) WidgetServices::OpenTab(WindowId::CraftEquipmentItem, 0, recipe);
      return;
    }
    case TimerKind::HealTimer: WidgetServices::OpenTab(WindowId::Hospital, 1, std::any()); return;
    case TimerKind::FuseTimer: {
      // The window needs one cell, so among several workshops the one with the highest level is
      // taken.
      auto workshop = state.City().GetCellIdOfMaxLevelBuilding(BuildingType::Workshop);
      if (workshop) WidgetServices::OpenTab(WindowId::Workshop, 1, workshop);
      return;
    }
    case TimerKind::BeastsTrainTimer: WidgetServices::OpenTab(WindowId::Menagerie, 2, std::any()); return;
    case TimerKind::WaitingForJointAttackStartTimer:
      WidgetServices::OpenTab(WindowId::JointAttackList, 0, std::any());
      return;
    default: return;
  }
}

void Self::OnAllianceHelpChanged(const Ref<MyAllianceHelpEntry>& entry) {
  if (!entry || !_timerId) return;
  const std::string entryId = entry->TimerId ? std::string(entry->TimerId->Id.Value()) : std::string();
  // The event covers all of the player's help entries, so those for other timers are dropped here.
  if (entryId != _timerId->Id.Value()) return;
  // An entry with no helps yet, as when the request has just been made, renews the button without
  // the animation. The listener is looked for among inactive children too.
  if (entry->AllianceHelpEntry && entry->AllianceHelpEntry->CurrentAmountOfHelps != 0) {
    if (auto listener = GetComponentInChildren<AllianceHelpListener>(engine::Inactive::Include)) listener->Animate();
  }
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TimerWidget)
