/*
 * Builds a ChooseArmyData for each sort of march and opens the army chooser with it. An opener
 * starts from Base, sets the fields its target needs and ends in Checked, which runs
 * CheckForAbility and, if that passes, Show. The check reads the city's army, the marches under
 * way and the boosts from the game state, and changes none of them. The openers for march details,
 * recall and a stationed reinforcement go straight to the Navigator without that check.
 */
#include "ui/navigation/march_navigation.h"

#include <utility>

#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "protocol/record_interfaces.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/navigator.h"
#include "ui/ok_content.h"

namespace orbisk {
namespace ChooseArmy {
namespace {

using Predicate = std::function<bool(const CombatUnitType&)>;

void Tell(const std::string& text) {
  Navigator::Current().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = text});
}

bool Show(ChooseArmyData data) { return Navigator::Current().OpenTab(WindowId::ChooseArmy, 0, std::move(data)); }

// Fields not set here keep the defaults of ChooseArmyData, so an opener states only its
// differences, such as Reset = false.
ChooseArmyData Base(const KingdomLocation& target, MarchKind kind, Predicate predicate) {
  ChooseArmyData data;
  data.Target = target;
  data.Kind = kind;
  data.Predicate = std::move(predicate);
  return data;
}

// Opens after the check as `checkedAs`; no check without one.
bool Checked(ChooseArmyData data, std::optional<MarchKind> checkedAs) {
  // `checkedAs` may differ from data.Kind, since the check uses it only to word a refusal. The
  // check reads data.Predicate, so it has to come before the record is moved into Show.
  if (checkedAs && !CheckForAbility(data.Predicate, *checkedAs)) return false;
  return Show(std::move(data));
}

bool Any(const CombatUnitType&) { return true; }

}  // namespace

bool AnyButSpies(const CombatUnitType& unit) { return unit.Kind != CombatUnitKind::Spies; }
bool AnyButBeasts(const CombatUnitType& unit) { return unit.Kind != CombatUnitKind::Beasts; }
bool NeitherSpiesNorBeasts(const CombatUnitType& unit) { return AnyButSpies(unit) && AnyButBeasts(unit); }
bool SpiesOnly(const CombatUnitType& unit) { return unit.Kind == CombatUnitKind::Spies; }

bool CheckForAbility(const Predicate& admits, MarchKind kind) {
  // The one refusal without a dialog.
  if (!Game::HasState()) return false;
  auto& state = Game::State();
  bool anyTroop = false;
  for (const auto& troop : state.UserArmy().CityArmy()) {
    // An entry counts only with a positive amount, a known unit type and the filter's consent.
    // With SpiesOnly, a city of 200 other troops and 0 spies has no troop to send.
    if (troop && troop->Amount > 0 && troop->CombatUnitType && (!admits || admits(*troop->CombatUnitType))) {
      anyTroop = true;
      break;
    }
  }
  if (!anyTroop) {
    // The kind matters only here, for the text; the march limit below applies to every kind alike.
    Tell(kind == MarchKind::ReinforcingMarch ? LocalizationTerms::not_enough_army_reinforcement()
                                             : LocalizationTerms::not_enough_army());
    return false;
  }
  const auto marches = state.MapManager().Context().UserMarches().Count();
  // Reaching the limit already refuses: with a value of 3, a player with 2 marches passes and one
  // with 3 gets the dialog.
  if (marches >= state.BoostsBag().GetCurrentValue(BoostKind::MarchesNumberValue)) {
    Tell(LocalizationTerms::MarchLimitReached());
    return false;
  }
  return true;
}

bool Open(const KingdomLocation& target, MarchKind kind, Predicate predicate) {
  return Checked(Base(target, kind, std::move(predicate)), kind);
}

bool Open(const KingdomLocation& target, MarchKind kind, Predicate predicate, const Ref<orbisk::UserId>& user,
          const Ref<AllianceHallId>& hall, orbisk::JointAttackStartSpan startSpan) {
  // The kind goes into the record and also serves as the kind checked, as in the shorter overload.
  auto data = Base(target, kind, std::move(predicate));
  data.UserId = user;
  data.HallId = hall;
  data.JointAttackStartSpan = startSpan;
  return Checked(std::move(data), kind);
}

bool OpenAttack(const KingdomLocation& target, bool withSpy) {
  // `withSpy` lifts the filter entirely; beasts may go in both cases.
  return Checked(Base(target, MarchKind::ArmyMarch, withSpy ? Predicate(Any) : Predicate(AnyButSpies)),
                 MarchKind::ArmyMarch);
}

bool OpenSpy(const KingdomLocation& target) {
  // The same filter drives the check, so a city without spies is refused however many other troops
  // it holds.
  return Checked(Base(target, MarchKind::SpyMarch, SpiesOnly), MarchKind::SpyMarch);
}

bool OpenAttackAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall) {
  auto data = Base(target, MarchKind::ArmyMarch, AnyButSpies);
  data.HallId = hall;
  return Checked(std::move(data), MarchKind::ArmyMarch);
}

bool OpenSpyAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall) {
  auto data = Base(target, MarchKind::SpyMarch, SpiesOnly);
  data.HallId = hall;
  return Checked(std::move(data), MarchKind::SpyMarch);
}

bool OpenReinforcement(const KingdomLocation& target, const Ref<orbisk::UserId>& user) {
  // Spies may reinforce a player and beasts may not; the satellite opening below filters the other
  // way round.
  auto data = Base(target, MarchKind::ReinforcingMarch, AnyButBeasts);
  data.UserId = user;
  return Checked(std::move(data), MarchKind::ReinforcingMarch);
}

bool OpenReinforcementAllianceHall(const KingdomLocation& target, const Ref<AllianceHallId>& hall,
                                   bool closeAllUIOnSuccess) {
  auto data = Base(target, MarchKind::ReinforcingMarch, AnyButBeasts);
  data.HallId = hall;
  // The other openers leave this at its default of true; here the caller chooses.
  data.CloseAllUIOnSuccess = closeAllUIOnSuccess;
  return Checked(std::move(data), MarchKind::ReinforcingMarch);
}

bool OpenReinforcementSatellite(const KingdomLocation& target, std::int32_t satelliteId) {
  auto data = Base(target, MarchKind::ReinforcingMarch, AnyButSpies);
  data.SatelliteId = satelliteId;
  data.Reset = false;
  // No kind means no check: the chooser opens even with no troop to send or every march slot
  // taken, and no dialog appears.
  return Checked(std::move(data), std::nullopt);
}

bool OpenJoinToJointAttack(const KingdomLocation& target, const Ref<MarchId>& jointAttack) {
  auto data = Base(target, MarchKind::JointAttackParticipantMarch, NeitherSpiesNorBeasts);
  data.JointAttackMarchId = jointAttack;
  data.Reset = false;
  // Checked as ArmyMarch while the record keeps the participant kind. A player already at the
  // march limit cannot join either.
  return Checked(std::move(data), MarchKind::ArmyMarch);
}

bool OpenCampaignSpendArmy(const KingdomLocation& target, const Ref<CampaignActOrQuestRequest>& request,
                           std::uint64_t maxHeadcount) {
  auto data = Base(target, MarchKind::ReinforcingMarch, NeitherSpiesNorBeasts);
  data.CampaignSpendArmyRequest = request;
  data.IsNpc = true;
  data.CustomMaxHeadcount = maxHeadcount;
  data.Reset = false;
  // The record says ReinforcingMarch, but checking as ArmyMarch gives the general text when troops
  // are lacking, not the reinforcement one.
  return Checked(std::move(data), MarchKind::ArmyMarch);
}

bool OpenNpcJointAttack(const KingdomLocation& target, orbisk::JointAttackStartSpan startSpan) {
  // With neither spies nor beasts admitted, a city holding only those is refused before the
  // chooser opens.
  auto data = Base(target, MarchKind::JoinAttackMarch, NeitherSpiesNorBeasts);
  data.IsNpc = true;
  data.JointAttackStartSpan = startSpan;
  data.Reset = false;
  return Checked(std::move(data), MarchKind::JoinAttackMarch);
}

}  // namespace ChooseArmy

bool OpenMarchInfo(const Ref<MarchInfo>& march) {
  // A null march returns false before Navigator::Current() is called, which would throw without a
  // UI.
  return march && Navigator::Current().OpenTab(WindowId::MarchInfo, 0, march);
}

void OpenRecallMarch(const MarchId& march) { Navigator::Current().OpenPopup(PopupId::RecallMarchPopup, march); }

bool OpenReinforcementDetail(const MarchId& reinforcement) {
  return Navigator::Current().OpenTab(WindowId::ReinforcementDetail, 0, reinforcement);
}

}  // namespace orbisk
