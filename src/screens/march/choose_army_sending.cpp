// Sending the chosen army: the question before a march that ends the player's shield, the request for each kind of
// march and its answer, and the march's analytics record.
#include "screens/march/choose_army_tab.h"

#include <algorithm>

#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/messages/speed_containers.h"
#include "model/localization/localization_terms.h"
#include "protocol/map/kingdom_geometry.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = ChooseArmyTab;
using T = KingdomCellObjectType;

// A missing army gives an empty list, and an entry without a troop or a unit type is skipped, so
// LogStarted can pass the result on unchecked.
std::vector<Analytics::Amount> TroopsOf(const Ref<ArmyState>& army) {
  std::vector<Analytics::Amount> troops;
  if (!army) return troops;
  for (const auto& troop : army->Troops) {
    if (troop && troop->CombatUnitType) troops.push_back({troop->CombatUnitType->Name.Value(), troop->Amount});
  }
  return troops;
}

// Whether a march at the cell would end the player's protection.
bool EndsShield(const KingdomCellObjectRpc& cell, MarchKind kind) {
  auto& alliances = Game::State().AlliancesManager();
  switch (static_cast<T>(cell.ObjectType)) {
    // A field or ruin counts when a march already stands on it; going to an unoccupied one leaves
    // the shield alone.
    case T::ResourceGenerator:
    case T::RuinResourceGenerator: return static_cast<bool>(cell.MarchId);
    case T::UserCity:
      // A city outside the player's alliance counts for every march kind, spying included. Inside
      // the alliance a reinforcing march gives false, while starting or joining a joint attack
      // gives true.
      if (!alliances.IsMyAlliance(cell.CityAllianceId)) return true;
      return kind == MarchKind::JoinAttackMarch || kind == MarchKind::JointAttackParticipantMarch;
    case T::AllianceHall: return !alliances.IsMyAlliance(cell.AllianceHallConqueror);
    case T::SatelliteCity: {
      if (!cell.SatelliteData) return false;
      const auto& satellite = *cell.SatelliteData;
      // A siege is judged before the owner: the answer is false only when the besieging alliance
      // and the player's own are both known and equal. A player without an alliance therefore gets
      // true for any besieged satellite.
      if (satellite.SiegeData) {
        const auto& besieger = satellite.SiegeData->BesiegerAllianceId;
        const auto mine = alliances.UserAllianceId();
        return !besieger || !mine || !(*besieger == *mine);
      }
      return !Game::State().SatelliteManager().IsFrendlySatellite(satellite) && static_cast<bool>(satellite.Owner);
    }
    case T::NpcCitadel: return true;
    default: return false;
  }
}

}  // namespace

// ---- Sending.

void Self::Attack() {
  if (!CanAttack()) return;
  // CanAttack reads this flag, so a second press returns at the check above. Each path that ends
  // without a march has to go through EndCommand, or the button stays off until the next
  // activation.
  _commandInProcess = true;
  RaisePropertyChanged("CanAttack");
  if (BeastsHeadcount() > BeastsMaxHeadcount()) {
    WidgetServices::ShowError(LocalizationTerms::BeastMarchLimitReached());
    EndCommand();
    return;
  }
  // While this is set, ActivateCore keeps the command flag, so coming back from a popup cannot
  // free the button before the reply arrives.
  _requestInFlight = true;
  // ActivateCore raises _opening whenever the chooser is opened with new data. A reply that
  // carries an older number is ignored, flags included, because those now belong to the later
  // opening.
  const auto opening = _opening;
  State()
      .MapManager()
      .Context()
      .CurrentKingdom()
      .Request()
      .RequestCell(_data.Target)
      ->Then(
          Existence(),
          [this, opening](const Ref<KingdomCellObjectRpc>& cell) {
            if (opening != _opening) return;
            _requestInFlight = false;
            // AlertShield dereferences the cell, so an empty reply is replaced by a default one
            // here.
            AlertShield(cell ? cell : MakeRef<KingdomCellObjectRpc>());
          },
          [this, opening](const std::exception_ptr&) {
            if (opening != _opening) return;
            _requestInFlight = false;
            EndCommand();
          });
}

void Self::AlertShield(const Ref<KingdomCellObjectRpc>& cell) {
  // The question appears when both hold: the target would end the shield and a shield is on.
  // Otherwise the march starts at once.
  if (!EndsShield(*cell, _data.Kind) || !BoostBagEx::IsShieldOn(State().BoostsBag())) {
    StartAttack(cell);
    return;
  }
  // Declining leaves the chooser as it was: coming back to it turns the attack button on again.
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = LocalizationTerms::loss_shield_warning(),
                         .title = LocalizationTerms::warning(),
                         .yesText = LocalizationTerms::Yes(),
                         .noText = LocalizationTerms::No(),
                         .acceptEvent = [self = engine::HandleOf(*this), opening = _opening, cell] {
                           // The popup can outlive the chooser or the opening it asked about, so
                           // both are checked before anything is sent.
                           if (self && self->_opening == opening) self->StartAttack(cell);
                         }});
}

void Self::StartAttack(const Ref<KingdomCellObjectRpc>& cell) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  auto& marches = State().MapManager().Context().UserMarches();
  const auto target = MakeRef<KingdomLocation>(_data.Target);
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> task;
  bool participant = false;
  // Each kind fills in the task; it stays null for a kind not listed, or for a joint attack
  // without a connection, and that null is handled after the switch.
  switch (_data.Kind) {
    case MarchKind::ArmyMarch:
    case MarchKind::SpyMarch:
      task = marches.StartMarch(_data.Kind, _currentArmyState, target, IsHeroChosen(), _data.HallId);
      break;
    case MarchKind::ReinforcingMarch: {
      Ref<MarchTargetId> receiver;
      // The first match wins: player, hall, satellite, then NPC. A satellite yields a receiver
      // with no field filled in, which still differs from the null passed when nothing matches.
      if (_data.UserId) {
        receiver = MakeRef<MarchTargetId>();
        receiver->UserId = _data.UserId;
      } else if (_data.HallId) {
        receiver = MakeRef<MarchTargetId>();
        receiver->HallId = _data.HallId;
      } else if (_data.SatelliteId != 0) {
        receiver = MakeRef<MarchTargetId>();
      } else if (_data.IsNpc) {
        receiver = MakeRef<MarchTargetId>();
        receiver->Location = target;
        receiver->IsNpc = true;
      }
      task = marches.StartReinfocementMarsh(_currentArmyState, target, IsHeroChosen(), receiver);
      break;
    }
    case MarchKind::JoinAttackMarch:
      if (rpc) {
        auto request = MakeRef<JointAttackRequest>();
        request->Army = _currentArmyState;
        request->Destination = target;
        request->WithHero = IsHeroChosen();
        request->StartIn = _data.JointAttackStartSpan;
        // Unlike the reinforcing march, the target here is made unconditionally and takes the
        // player, hall and NPC fields as they are, empty ones included.
        request->TargetId = MakeRef<MarchTargetId>();
        request->TargetId->UserId = _data.UserId;
        request->TargetId->HallId = _data.HallId;
        request->TargetId->IsNpc = _data.IsNpc;
        task = rpc->InitiateJointAttack(request);
      }
      break;
    case MarchKind::JointAttackParticipantMarch:
      if (rpc) {
        auto request = MakeRef<JointAttackParticipantCharacteristics>();
        request->JointAttackId = _data.JointAttackMarchId;
        request->Army = _currentArmyState;
        request->WithHero = IsHeroChosen();
        task = rpc->ParticipateInJointAttack(request);
        // A participant names the joint attack by its id and sends no destination. The flag
        // travels to OnReply, where it decides how the window closes.
        participant = true;
      }
      break;
    default: break;
  }
  LogStarted(cell);
  // Nothing was sent, so no reply will come to release the button; it is released here.
  if (!task) {
    EndCommand();
    return;
  }
  _requestInFlight = true;
  const auto opening = _opening;
  task->Then(
      Existence(), [this, participant, opening](const Ref<BoolAck>& ack) { OnReply(ack, participant, opening); },
      [this, opening](const std::exception_ptr&) {
        if (opening != _opening) return;
        _requestInFlight = false;
        EndCommand();
      });
}

void Self::OnReply(const Ref<BoolAck>& ack, bool participant, std::uint64_t opening) {
  if (opening != _opening) return;
  _requestInFlight = false;
  // An empty reply counts as a refusal and shows the default error id. The chooser stays open with
  // its choice, ready for another try.
  if (!ack || !ack->Result) {
    WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
    EndCommand();
    return;
  }
  // After a success the command flag stays set, so the button cannot send the same army again
  // while the window closes; the next ActivateCore clears it.
  auto* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr;
  if (!manager) return;
  // CloseAllUIOnSuccess does not apply to a participant, who goes back one window instead.
  if (_data.CloseAllUIOnSuccess && !participant) {
    manager->CloseAll();
  } else {
    manager->Back();
  }
}

void Self::EndCommand() {
  _commandInProcess = false;
  RaisePropertyChanged("CanAttack");
}

void Self::LogStarted(const Ref<KingdomCellObjectRpc>& cell) const {
  const auto type = static_cast<KingdomCellObjectType>(cell ? cell->ObjectType : 0);
  const auto troops = TroopsOf(_currentArmyState);
  if (_data.Kind == MarchKind::JoinAttackMarch) {
    Analytics::LogAllianceMarchStarted(troops, type, _data.JointAttackStartSpan);
  } else if (_data.Kind == MarchKind::JointAttackParticipantMarch) {
    Analytics::LogJoinAllianceMarch(troops, type);
  } else {
    // Both figures stay 0 while the home location is unknown, and the seconds also when there is
    // no speed container, which UpdateState builds only for an army with troops.
    double distance = 0;
    double seconds = 0;
    const auto& home = State().MapManager().Context().User().Location();
    if (home) {
      distance = KingdomGeometry::DistanceTo(*home, _data.Target);
      if (_speedContainer)
        seconds = SpeedContainers::TimeRequired(*_speedContainer, *home, _data.Target).TotalSeconds();
    }
    Analytics::LogMarchStartedEvent(troops, type, cell ? cell->ObjectLevel : 0, distance, seconds);
  }
}

}  // namespace orbisk
