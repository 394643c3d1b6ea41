/*
 * Turns a campaign act or quest into what its button does: open a tab or popup, ask the server for
 * a place, or hand the item to the tutorial. InternalAction picks a closure by the item's kind and
 * runs nothing itself; a null result means there is no action. NeedInternalAction decides by the
 * kind's number whether the button is wanted. The closures run later, at the tap, so they hold
 * copies of the item and its request, not references to the caller's.
 */
#include "screens/campaign/campaign_actions.h"

#include "core/log.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"
#include "screens/campaign/campaign_screens.h"
#include "state/alliances_manager.h"
#include "state/campaign_manager.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/market_navigation.h"
#include "ui/navigation/watchtower_navigation.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using ActKind = CampaignActKindEnum;
using QuestKind = CampaignQuestKindEnum;

bool TutorialMode() { return Game::HasState() && Game::State().Campaign().IsTutorialEnabled(); }

// Manager throws while no state switcher is set. Here that becomes null, and the callers then do
// nothing.
IStateSwitcher* States() {
  try {
    return &Game::Manager();
  } catch (const UnfilledSlotError&) {
    return nullptr;
  }
}

// From the city this switches the state; already on the kingdom map, it closes the windows so that
// the map is seen. In other game states it does nothing. GoToCity mirrors it.
void GoToKingdom() {
  auto* states = States();
  if (!states) return;
  if (states->CurrentState() == GameState::City) {
    states->SwitchState(GameState::Kingdom);
  } else if (states->CurrentState() == GameState::Kingdom) {
    WidgetServices::CloseAll();
  }
}

void GoToCity() {
  auto* states = States();
  if (!states) return;
  if (states->CurrentState() == GameState::Kingdom) {
    states->SwitchState(GameState::City);
  } else if (states->CurrentState() == GameState::City) {
    WidgetServices::CloseAll();
  }
}

void NotifyTutorial(const std::any& item) {
  if (auto ui = CampaignScreens::Ui()) ui->NotifyOnTutorialAction(item);
}

CampaignAction OpenTab(WindowId window, std::size_t tab) {
  return [window, tab] { WidgetServices::OpenTab(window, tab, {}); };
}

// The actions are static because they are returned by reference. A type other than Town or Invader
// gets the satellite one.
const CampaignAction& Watchtower(ELocationType type) {
  static const CampaignAction town = [] { WatchtowerNavigation::Open(ELocationType::Town); };
  static const CampaignAction invader = [] { WatchtowerNavigation::Open(ELocationType::Invader); };
  static const CampaignAction satellite = [] { WatchtowerNavigation::Open(ELocationType::Satellite); };
  return type == ELocationType::Town ? town : type == ELocationType::Invader ? invader : satellite;
}

const CampaignAction& OpenAllianceList() {
  static const CampaignAction open = [] { WidgetServices::OpenTab(WindowId::AllianceCreate, 1, {}); };
  return open;
}

// Asks the server for the place of the item's target; a refusal goes to the kingdom map.
CampaignAction NpcLocationThen(Ref<CampaignActOrQuestRequest> request,
                               std::function<void(const Ref<KingdomLocation>&)> then) {
  return [request = std::move(request), then = std::move(then)] {
    ActionServiceClient* rpc = WidgetServices::Rpc();
    if (!rpc) return;
    // The reply is handled even if the screen that asked has closed by then, so `then` must hold
    // only what it owns, never a pointer to a screen.
    rpc->GetNpcLocationForQuest(request)->Then(
        Lifetime::Eternal(), [then](const Ref<CampaignNpcLocationResponse>& reply) {
          // `then` runs only with a successful result and a location, so it need not deal with a
          // refusal.
          if (reply && reply->Result && reply->Result->Result && reply->Location) {
            then(reply->Location);
          } else {
            GoToKingdom();
          }
        });
  };
}

void ShowOnMap(const Ref<KingdomLocation>& location) { WidgetServices::OpenMap(location); }

Ref<CampaignActOrQuestRequest> RequestFor(const CampaignActState& act) {
  auto request = MakeRef<CampaignActOrQuestRequest>();
  request->ActId = act.ActId;
  return request;
}

Ref<CampaignActOrQuestRequest> RequestFor(const CampaignQuestState& quest) {
  auto request = MakeRef<CampaignActOrQuestRequest>();
  request->QuestId = quest.QuestId;
  return request;
}

// An item without a descriptor counts as kind 0, which is in none of the number lists further
// down.
std::int32_t KindOf(const CampaignActState& act) { return act.Descriptor ? act.Descriptor->ActKind : 0; }
std::int32_t KindOf(const CampaignQuestState& quest) { return quest.Descriptor ? quest.Descriptor->QuestKind : 0; }

// Shared by InternalAction and NeedInternalAction, so that in the tutorial both agree on which
// acts have a button.
bool TutorialActKind(std::int32_t kind) {
  return kind == static_cast<std::int32_t>(ActKind::A_HaveArmy) ||
         kind == static_cast<std::int32_t>(ActKind::A_HaveBuilding) ||
         kind == static_cast<std::int32_t>(ActKind::A_DoResearch) ||
         kind == static_cast<std::int32_t>(ActKind::A_FarmTutorialDeposit);
}

}  // namespace

namespace CampaignActStateEx {

CampaignAction InternalAction(const CampaignActState& act) {
  const std::int32_t kind = KindOf(act);
  // The tutorial comes before the usual actions: an act it does not teach gets none, even if it
  // would have one outside the tutorial.
  if (TutorialMode()) {
    if (!TutorialActKind(kind)) return nullptr;
    // The tutorial shows an act of the city's buildings, troops or research in the city: asked for from the kingdom
    // map, the button goes into the city first.
    const bool inTheCity = kind != static_cast<std::int32_t>(ActKind::A_FarmTutorialDeposit);
    // The windows close and the city is asked for before the tutorial is told, so that its step
    // does not start under an open window.
    return [record = MakeRef<CampaignActState>(act), inTheCity] {
      WidgetServices::CloseAll();
      if (inTheCity) GoToCity();
      NotifyTutorial(record);
    };
  }
  switch (static_cast<ActKind>(kind)) {
    case ActKind::A_HaveArmy: return OpenTab(WindowId::BarracksWide, 1);
    case ActKind::A_MonsterHpDamaged:
    case ActKind::A_DestroyNpcVillage:
    case ActKind::A_FarmAny:
    case ActKind::A_HelpNpc:
    case ActKind::A_KillTroll:
    case ActKind::A_FarmTrollSpot:
    case ActKind::A_DestroyDynamicNpcVillage:
    case ActKind::A_FarmPassiveNpcRuins: return NpcLocationThen(RequestFor(act), ShowOnMap);
    case ActKind::A_HaveBuilding: {
      static const CampaignAction city = [] { GoToCity(); };
      return city;
    }
    case ActKind::A_DoResearch: return OpenTab(WindowId::Academy, 1);
    case ActKind::A_CollectRssInBattle: return Watchtower(ELocationType::Town);
    case ActKind::A_CaptureSatellites: return Watchtower(ELocationType::Satellite);
    case ActKind::A_KillSpecificMonsters: return Watchtower(ELocationType::Invader);
    case ActKind::A_SendResources:
      // Membership is checked when the action is made, not at the tap, so a button made before
      // joining an alliance still leads to the alliance list until it is made again.
      if (Game::HasState() && Game::State().AlliancesManager().UserHasAlliance()) return OpenTab(WindowId::Market, 1);
      return OpenAllianceList();
    case ActKind::A_DefeatSharedNpcCity: {
      if (!Game::HasData()) return nullptr;
      // The location is read now and captured, so the tap needs no game data.
      const auto location = Game::Data().GetGameConsts().NpcCitadelLocation;
      return [location] { ShowOnMap(location); };
    }
    default: return nullptr;
  }
}

// Needs both an action and a wanted number. Outside the tutorial that is 2 to 21 without 6, 13 and
// 17: kind 12 passes, kind 13 is refused even if it has an action. The numbers are the enum's
// values, so renumbering the enum changes the answer.
bool NeedInternalAction(const CampaignActState& act) {
  if (!InternalAction(act)) return false;
  const std::int32_t kind = KindOf(act);
  if (TutorialMode()) return TutorialActKind(kind);
  return kind >= 2 && kind <= 21 && kind != 6 && kind != 13 && kind != 17;
}

}  // namespace CampaignActStateEx

namespace CampaignQuestStateEx {

// The tutorial changes just the troop and building quests; the others keep their usual action. The
// record is a copy from the time the action is made, so its goal and points do not follow later
// progress.
CampaignAction InternalAction(const CampaignQuestState& quest) {
  const bool tutorial = TutorialMode();
  const auto record = MakeRef<CampaignQuestState>(quest);
  switch (static_cast<QuestKind>(KindOf(quest))) {
    case QuestKind::Q_TrainTroops:
    case QuestKind::Q_HaveTotalTroops:
      if (!tutorial) return OpenTab(WindowId::BarracksWide, 1);
      return [record] {
        WidgetServices::CloseAll();
        NotifyTutorial(record);
      };
    case QuestKind::Q_SpendResources:
      return [request = RequestFor(quest)] {
        ActionServiceClient* rpc = WidgetServices::Rpc();
        if (!rpc) return;
        // Only a refusal is answered here, with the message about resources; success shows
        // nothing.
        rpc->DoCampaignAction(request)->Then(Lifetime::Eternal(), [](const Ref<BoolAck>& ack) {
          if (!ack || !ack->Result)
            WidgetServices::ShowError(LocalizationTerms::Get("ErrorMessages/NotEnoughResources"));
        });
      };
    case QuestKind::Q_DoResearch: return OpenTab(WindowId::Academy, 1);
    case QuestKind::Q_HaveBuilding:
      if (!tutorial) return CampaignScreens::StartQuestTutorial(record);
      return [record] {
        GoToCity();
        NotifyTutorial(record);
        WidgetServices::CloseAll();
      };
    case QuestKind::Q_SpyNpc:
    case QuestKind::Q_DestroyNpcOrcsVillage: return NpcLocationThen(RequestFor(quest), ShowOnMap);
    case QuestKind::Q_EnterOrCreateAlliance: return OpenAllianceList();
    case QuestKind::Q_HelpAllies: return OpenTab(WindowId::AllianceHelpUpgrade, 0);
    case QuestKind::Q_AttackEnemySatellite: return Watchtower(ELocationType::Satellite);
    case QuestKind::Q_DestroyArmy:
    case QuestKind::Q_WinBattleWithUser:
    case QuestKind::Q_SpyUserCity: return Watchtower(ELocationType::Town);
    case QuestKind::Q_HaveInventoryItemAmount: return Watchtower(ELocationType::Invader);
    case QuestKind::Q_CraftEquipmentItem: {
      // Stays null without game data or a descriptor, and the tab is then opened with a null
      // recipe.
      Ref<CraftRecipeDescriptor> recipe;
      if (Game::HasData() && quest.Descriptor)
        recipe = Game::Data().GetCraftRecipeDescriptor(quest.Descriptor->QuestTarget);
      return [recipe] { WidgetServices::OpenTab(WindowId::CraftEquipmentItem, 0, recipe); };
    }
    case QuestKind::Q_AttackAllianceHall:
    case QuestKind::Q_CaptureAllianceHall:
    case QuestKind::Q_JointAllianceHallAttack:
    case QuestKind::Q_ControlAllianceHallWhenShieldUp:
    case QuestKind::Q_SendReinforcementToAllianceHall:
    case QuestKind::Q_KillAmountOfUnitsAtAllianceHall: {
      static const CampaignAction hall = [] { WidgetServices::OpenPopup(PopupId::AllianceHallPopUp, {}); };
      return hall;
    }
    case QuestKind::Q_SendResourcesToNpc: {
      CampaignAction supply = NpcLocationThen(RequestFor(quest), [record](const Ref<KingdomLocation>& location) {
        // A negative goal is raised to 0 before the cast, as -1 would turn into
        // 18446744073709551615.
        MarketNavigation::OpenResourcesHelpForNpc(location,
                                                  static_cast<std::uint64_t>(std::max<std::int64_t>(record->Goal, 0)));
      });
      // A convoy's load is the market's to give: without one the player is told what to build, where the convoy
      // would open with nothing to carry and a send button that never wakes.
      return [supply = std::move(supply)] {
        // Checked at the tap, so a market built after the button was made counts.
        if (Game::HasState() && !Game::State().City().BuildingContstructed(BuildingType::Market)) {
          WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                                    OkContent::Data{.content = LocalizationTerms::Get("NeedMarketForConvoyPopupText")});
          return;
        }
        if (supply) supply();
      };
    }
    case QuestKind::Q_SendReinforcementToNpc: {
      auto request = RequestFor(quest);
      // The same request first asks for the place and then goes along with the choice of the army.
      return NpcLocationThen(request, [record, request](const Ref<KingdomLocation>& location) {
        if (!location) return;
        // What is still missing, never below zero: goal 500 with 120 points leaves 380, with 620
        // points it leaves 0 instead of wrapping round in the unsigned cast.
        const auto left = std::max<std::int64_t>(record->Goal - record->CurrentPoints, 0);
        ChooseArmy::OpenCampaignSpendArmy(*location, request, static_cast<std::uint64_t>(left));
      });
    }
    default: return nullptr;
  }
}

// Goes by the number alone, without making an action as the act's version does. The tutorial
// allows 4, 5, 7 and 12; outside it 6, 14 and 20 to 36 join them, so kind 14 has a button only
// outside the tutorial.
bool NeedInternalAction(const CampaignQuestState& quest) {
  const std::int32_t kind = KindOf(quest);
  if (TutorialMode()) return kind == 4 || kind == 5 || kind == 7 || kind == 12;
  return kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 12 || kind == 14 || (kind >= 20 && kind <= 36);
}

}  // namespace CampaignQuestStateEx
}  // namespace orbisk
