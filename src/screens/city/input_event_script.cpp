/*
 * Build, upgrade, research and training orders are validated against the requirements, then passed
 * to DoRequest, which either runs the sending lambda or shows the reason for refusal. SendOrder
 * picks the connection, attaches the reply handler and signals the end of the order. Dismissals
 * skip the local check and go straight to SendOrder. The army's screens come in through functions
 * plugged into ArmyOrders during static initialisation. No method here edits the player's state;
 * they read it for checks and analytics.
 */
#include "screens/city/input_event_script.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/log.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/city/city_screens_host.h"
#include "screens/city/city_ui.h"
#include "screens/city/requirement_go.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/navigation/army_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A callback that runs at most once, however many paths reach it.
InputEventScript::Callback Once(InputEventScript::Callback callback) {
  // An empty callback stays empty instead of being wrapped, so Run can still recognise it.
  if (!callback) return {};
  // Copying a std::function copies its target, so a flag held inside the lambda would be separate
  // in each copy. The shared pointer gives all copies one slot, and whichever runs first empties
  // it for the rest.
  auto pending = std::make_shared<InputEventScript::Callback>(std::move(callback));
  return [pending] {
    if (!*pending) return;
    // The slot is emptied before the call, so a callback that reaches this wrapper again while
    // running finds nothing to run. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

// Calling an empty std::function throws std::bad_function_call, so optional callbacks go through
// this check.
void Run(const InputEventScript::Callback& callback) {
  if (callback) callback();
}

bool AnyTimer(TimerKind kind) {
  const auto timers = Game::Timers().GetAllTimers();
  return std::ranges::any_of(timers, [kind](const Ref<TimerInfo>& timer) { return timer && timer->TimerKind == kind; });
}

// Sends through the current connection; without one the order ends at once, as a reply would have ended it.
template <class Send>
void SendOrder(Send send, std::function<void(const Ref<BoolAck>&)> reply, const InputEventScript::Callback& callback) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) {
    Run(callback);
    return;
  }
  // `send` is called right here, so the lambdas given to it may capture the caller's locals by
  // reference. The reply handler and the callback may run after the caller has returned, so they
  // are held by value.
  auto task = send(*rpc);
  task->Then(Game::Lifetime(), [reply = std::move(reply)](const Ref<BoolAck>& ack) {
    if (reply) reply(ack);
  });
  // The callback is attached apart from the reply handler, so an order sent with an empty handler,
  // such as a research, still reports its end.
  task->OnComplete(Game::Lifetime(), [callback] { Run(callback); });
}

// A null ack shows nothing; an error appears just for an ack whose Result is false.
void ParseServerAnswer(const Ref<BoolAck>& ack) {
  if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
}

// A refused build shows its error's text in the OK dialog, the gold error too (not the gold popup).
void ParseServerAnswerAndCloseUI(const Ref<BoolAck>& ack) {
  if (!ack) return;
  if (ack->Result) {
    CityUi::CloseAll();
    CityScreensHost::OnUIControllerClosed();
    return;
  }
  WidgetServices::ShowError(LocalizationExt::GetErrorMessage(ack->ErrorMessageId));
}

Ref<CityCellId> CellIdOf(std::int32_t id) {
  auto cell = MakeRef<CityCellId>();
  cell->Id = id;
  return cell;
}

// Training and dismissal use the same message. The unit type is copied into a new Ref, so the
// request does not depend on the caller's object once the order is on its way.
Ref<TrainRequest> TrainOrder(const CombatUnitType& unitType, std::uint64_t amount) {
  auto request = MakeRef<orbisk::TrainRequest>();
  request->UnitType = MakeRef<CombatUnitType>(unitType);
  request->Amount = amount;
  return request;
}

LocalTicks Now() { return Game::TimeSource().Now(); }

}  // namespace

bool InputEventScript::HaveBuildProcess() { return AnyTimer(TimerKind::BuildTimer); }

bool InputEventScript::HaveResearchProcess() { return AnyTimer(TimerKind::ResearchTimer); }

std::vector<Ref<InventoryItem>> InputEventScript::MissingItems(const LootBag& price) {
  std::vector<Ref<InventoryItem>> missing;
  const auto& inventory = Game::State().Inventory();
  // Null entries are skipped. With 300 held against a price of 500 the entry is returned, still
  // reading 500; with 500 held it is not. The returned Refs are the price's own objects, so
  // changing one changes the price too.
  for (const auto& item : price.Items)
    if (item && inventory.Get(item->Itemid.Value()) < item->Count) missing.push_back(item);
  return missing;
}

// Exactly one of `success` and `failure` is invoked here, and the return value tells which. Both
// are called before the method returns, which is why callers can pass a `success` lambda that
// captures their locals by reference.
bool InputEventScript::DoRequest(ActionKind actionKind, const ValidationResult& result,
                                 const std::function<void()>& success, const Callback& failure) {
  if (actionKind == ActionKind::ForResources) {
    if (result.AreRequirementsSatisfied()) {
      success();
      return true;
    }
    // What can be bought opens the shop; a building or research that must come first says so, with its "Go".
    if (auto missing = MissingItems(result.ResourcePrice()); !missing.empty()) {
      // Missing items take precedence over the other failures: an order short of wood and also
      // lacking a building opens the shop alone, and the building is explained on a later try,
      // once the items are there.
      OpenItemShop(missing);
    } else {
      RequirementGo::Explain(result);
    }
  } else {
    // Gold buys the resources and the time, never a building or a research that must come first: that says so, with
    // its "Go", as for resources, where the order went to the server.
    if (RequirementGo::Explain(result)) {
      // The dialog is already open at this point, so the gold check below is skipped; otherwise a
      // second popup could cover the explanation.
      Run(failure);
      return false;
    }
    if (result.AreGoldWithResourcesRequirementsSatisfied()) {
      success();
      return true;
    }
    WidgetServices::OpenPopup(PopupId::NotEnoughGoldPopup, {});
  }
  // Reached by a refused resource order and by a gold order the player cannot afford.
  Run(failure);
  return false;
}

void InputEventScript::Build(BuildingType type, ActionKind actionKind, Callback callback) {
  // Wrapped before the first branch, so the early return, the failure path in DoRequest and the
  // completion in SendOrder all share one slot.
  callback = Once(std::move(callback));
  // A running build timer stops resource orders alone; a gold order goes on to validation even
  // while another build is under way.
  if (actionKind == ActionKind::ForResources && HaveBuildProcess()) {
    WidgetServices::OpenPopup(PopupId::UpgradingInProcessPopup, {});
    Run(callback);
    return;
  }
  // A new building is checked and logged as level 1.
  const auto result = Game::Requirements().ValidateBuildingRequirements(type, 1, Now());
  // Read once, before the lambda below closes windows and activates the place. The request, the
  // camera focus and the analytics event therefore name the same place, even if closing a window
  // changes the active one.
  const int place = CityScreensHost::LastActivePlaceID();
  const bool passed = DoRequest(
      actionKind, result,
      [&] {
        // Outside the tutorial the windows close and the place is focused before the reply comes.
        // During the tutorial the screen is left alone at this point, and the windows close when a
        // successful reply reaches ParseServerAnswerAndCloseUI.
        if (!CityScreensHost::TutorialInProgress()) {
          CityUi::CloseAll();
          CityScreensHost::ActivatePlace(place);
          CityScreensHost::FocusOnBuilding(place);
        }
        auto request = MakeRef<BuildRequest>();
        request->Cell = CellIdOf(place);
        request->BuildingType = type;
        SendOrder(
            [&](ActionServiceClient& rpc) {
              return actionKind == ActionKind::ForGold ? rpc.BuildForGold(request) : rpc.Build(request);
            },
            ParseServerAnswerAndCloseUI, callback);
      },
      callback);
  // Logged once the local check passes, without waiting for the server's answer, so a build the
  // server later refuses is logged as started too.
  if (passed) Analytics::LogBuildStarted(type, 1, place, actionKind == ActionKind::ForGold);
}

void InputEventScript::UpgradeBuilding(const CityCellId& cellId, ActionKind actionKind, Callback callback) {
  callback = Once(std::move(callback));
  if (actionKind == ActionKind::ForResources && HaveBuildProcess()) {
    WidgetServices::OpenPopup(PopupId::UpgradingInProcessPopup, {});
    Run(callback);
    return;
  }
  const auto& cell = Game::State().City().GetCell(cellId.Id);
  // The caller's id may name an empty cell. Checking here keeps the reads of type and level below
  // valid, and the callback still runs so that a waiting screen is released.
  if (!cell || !cell->Building) {
    Log::Format(LogType::Warning, "No building on cell {0} to upgrade", {std::to_string(cellId.Id)});
    Run(callback);
    return;
  }
  const auto type = cell->Building->BuildingType;
  // The target is one above the current level: a level 4 building is validated and logged as 5.
  // Type and level are copied out before sending, so the analytics event does not depend on what
  // the state holds afterwards.
  const auto level = cell->Building->Level + 1;
  const auto result = Game::Requirements().ValidateBuildingRequirements(type, level, Now());
  // The request names just the cell; the target level computed above is used locally and is not
  // sent.
  const auto id = CellIdOf(cellId.Id);
  const bool passed = DoRequest(
      actionKind, result,
      [&] {
        SendOrder(
            [&](ActionServiceClient& rpc) {
              return actionKind == ActionKind::ForGold ? rpc.UpgradeForGold(id) : rpc.Upgrade(id);
            },
            ParseServerAnswer, callback);
      },
      callback);
  if (passed) Analytics::LogBuildStarted(type, level, cellId.Id, actionKind == ActionKind::ForGold);
}

void InputEventScript::StartResearch(const std::string& researchId, ActionKind actionKind, Callback callback) {
  callback = Once(std::move(callback));
  if (actionKind == ActionKind::ForResources && HaveResearchProcess()) {
    WidgetServices::OpenPopup(PopupId::ResearchInProcessPopup, {});
    Run(callback);
    return;
  }
  const auto& research = Game::State().ResearchLab().GetResearch(researchId);
  // A research with no entry in the state counts as level 0, so its first order aims at level 1;
  // one at level 3 aims at 4.
  const auto level = (research && research->Research ? research->Research->Level : 0) + 1;
  const auto result = Game::Requirements().ValidateResearchRequirement(researchId, level, Now());
  auto id = MakeRef<ResearchId>();
  id->Id = researchId;
  // A refused research shows nothing: the reply is not read.
  const bool passed = DoRequest(
      actionKind, result,
      [&] {
        SendOrder(
            [&](ActionServiceClient& rpc) {
              return actionKind == ActionKind::ForGold ? rpc.ResearchForGold(id) : rpc.StartResearch(id);
            },
            {}, callback);
      },
      callback);
  if (passed) Analytics::LogResearchStarted(researchId, level, actionKind == ActionKind::ForGold);
}

// The army's screens give their orders through here.
[[maybe_unused]] const bool kArmyOrdersPlugged =
    (ArmyOrders::Plug({
         .train =
             [](const CombatUnitType& unitType, std::uint64_t amount, bool beasts, bool forGold,
                std::function<void()> done) {
               // ArmyOrders speaks in flags, so they are translated here: `forGold` into the kind
               // of payment and `beasts` into the method to call.
               const auto kind = forGold ? ActionKind::ForGold : ActionKind::ForResources;
               if (beasts) {
                 InputEventScript::BeastTrainRequest(unitType, amount, kind, std::move(done));
               } else {
                 InputEventScript::TrainRequest(unitType, amount, kind, std::move(done));
               }
             },
         .dismiss = [](const CombatUnitType& unitType,
                       std::uint64_t amount) { InputEventScript::DismissRequest(unitType, amount); },
         .resurrect = &InputEventScript::ResurectTroops,
     }),
     true);

void InputEventScript::TrainRequest(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind,
                                    Callback callback) {
  Train(unitType, amount, actionKind, std::move(callback), false);
}

void InputEventScript::BeastTrainRequest(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind,
                                         Callback callback) {
  Train(unitType, amount, actionKind, std::move(callback), true);
}

// Troops and beasts share this path. The `beasts` flag selects the validator, the server call, the
// tab opened afterwards and the building whose level is logged. No timer check comes before
// validation, unlike in Build and StartResearch.
void InputEventScript::Train(const CombatUnitType& unitType, std::uint64_t amount, ActionKind actionKind,
                             Callback callback, bool beasts) {
  callback = Once(std::move(callback));
  const auto& requirements = Game::Requirements();
  const auto result = beasts ? requirements.ValidateBeastsUnitRequirement(unitType, amount, Now())
                             : requirements.ValidateCombatUnitRequirement(unitType, amount, Now());
  const auto request = TrainOrder(unitType, amount);
  const bool forGold = actionKind == ActionKind::ForGold;
  const bool passed = DoRequest(
      actionKind, result,
      [&] {
        // A gold order needs nothing beyond the error display. A resource order gets a longer
        // handler that also moves the player to the training tab when the server accepts. It
        // captures `beasts` by value because it outlives this call.
        std::function<void(const Ref<BoolAck>&)> reply = ParseServerAnswer;
        if (!forGold)
          reply = [beasts](const Ref<BoolAck>& ack) {
            ParseServerAnswer(ack);
            if (!ack || !ack->Result) return;
            // The training sub-tab of the troops union, or the menagerie's training tab.
            if (beasts) {
              CityUi::CloseAll();
              WidgetServices::OpenTab(WindowId::Menagerie, 2, {});
            } else if (CityUi::HasWindowInHistory("Troops")) {
              // The history is asked before CloseAll, while the windows are still there. A player
              // who has no troops window in the history stays where they are, whereas a beast
              // order always ends at the menagerie.
              CityUi::CloseAll();
              WidgetServices::OpenTab(WindowId::Troops, 0, std::int32_t{1});
            }
          };
        SendOrder(
            [&](ActionServiceClient& rpc) {
              if (beasts) return forGold ? rpc.TrainBeastsForGold(request) : rpc.TrainBeasts(request);
              return forGold ? rpc.TrainUnitsForGold(request) : rpc.TrainUnits(request);
            },
            reply, callback);
      },
      callback);
  if (passed) {
    // For beasts this holds the menagerie's effective level, despite the variable's name.
    const auto barracks =
        Game::State().City().GetEffectiveLevelOfBuilding(beasts ? BuildingType::Menagerie : BuildingType::Barracks);
    Analytics::LogTrainStartedEvent(unitType.Name.Value(), amount, barracks, forGold);
  }
}

void InputEventScript::ResurectTroops(const Ref<MultipleTroopsRequest>& request) {
  const auto result = Game::Requirements().ValidateCombatUnitRequirementForResurrect(request->Troops, Now());
  // The beast limit is picked out before DoRequest, which has no message for it: Explain passes
  // over such a failure, and the player could be shown the gold popup for something gold does not
  // solve.
  const bool tooManyBeasts = std::ranges::any_of(result.FailedRequirements(), [](const RequirementPtr& failed) {
    return dynamic_cast<const BeastsMaximumAliveRequirement*>(failed.get()) != nullptr;
  });
  if (tooManyBeasts) {
    WidgetServices::ShowError(LocalizationTerms::Get("BeastsMaximumAliveReached"));
    return;
  }
  // This order takes no callback, so both the failure and completion slots are empty and Run
  // ignores them.
  DoRequest(ActionKind::ForGold, result,
            [&] {
              SendOrder([&](ActionServiceClient& rpc) { return rpc.ResurrectDeadUnits(request); }, ParseServerAnswer,
                        {});
            },
            {});
}

// Nothing is validated or logged locally; the server decides, and ParseServerAnswer shows its
// refusal.
void InputEventScript::DismissRequest(const CombatUnitType& unitType, std::uint64_t amount) {
  const auto request = TrainOrder(unitType, amount);
  SendOrder([&](ActionServiceClient& rpc) { return rpc.DismissUnits(request); }, ParseServerAnswer, {});
}

}  // namespace orbisk
