// Alliances, their halls and the satellites: founding, joining and leaving an alliance, its record, the halls of
// the game data (none held), and the player's satellites (none).
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/methods.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

Ref<AllianceInfoCropped> Cropped(const AllianceInfo& info) {
  auto cropped = MakeRef<AllianceInfoCropped>();
  cropped->AllianceId = info.AllianceId;
  cropped->AllianceName = info.AllianceName;
  cropped->AllianceTag = info.AllianceTag;
  cropped->AllianceBanner = info.AllianceBanner;
  cropped->ActualKingdom = info.ActualKingdom;
  return cropped;
}

// Writes the player's new standing into its record and tells the player.
void SetStanding(CallContext& call, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                 std::vector<std::int32_t> roles) {
  auto& user = *call.CurrentPlayer().State->UserInfo;
  user.AllianceInfo = alliance ? Cropped(*alliance) : nullptr;
  user.Rank = rank;
  user.AllianceMemberRoles = roles;
  AllianceMemberStatusNotification status;
  status.NewRank = rank;
  status.AllianceId = alliance ? alliance->AllianceId : nullptr;
  status.AllianceMemberRoles = std::move(roles);
  call.Push<push::AllianceRankChanged>(status);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Alliance) {
  table.On<rpc::CreateAlliance>([](CallContext& call, const CreateAllianceParams& params) {
    CreateAllianceResponse reply;
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    if (alliances.OfMember(player.Account.Id)) {
      reply.Response = BoolAcks::Of(false, ErrorMessageId::AlreadyInAlliance);
      return reply;
    }
    const auto* alliance = alliances.Create(StarterCity::Kingdom, params, player.Account.Id);
    if (!alliance) {
      reply.Response = BoolAcks::Of(false, ErrorMessageId::AllianceWithSameNameAlreadyExists);
      return reply;
    }
    SetStanding(call, alliance->Info, AllianceMemberRank::Chief,
                {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
    reply.Response = BoolAcks::Of(true);
    reply.AllianceInfo = alliance->Info;
    return reply;
  });

  table.On<rpc::JoinAlliance>([](CallContext& call, const AllianceId& id) {
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    if (alliances.OfMember(player.Account.Id)) return BoolAcks::Of(false, ErrorMessageId::AlreadyInAlliance);
    auto* alliance = alliances.Find(id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::InvalidAllianceId);
    alliances.AddMember(*alliance, player.Account.Id);
    SetStanding(call, alliance->Info, AllianceMemberRank::Rookie, {});
    return BoolAcks::Of(true);
  });

  table.On<rpc::QuitAlliance>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    if (!alliances.OfMember(player.Account.Id)) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    alliances.RemoveMember(player.Account.Id);
    SetStanding(call, nullptr, AllianceMemberRank::NotAMember, {});
    return BoolAcks::Of(true);
  });

  // An alliance that does not exist reads as an empty record.
  table.On<rpc::GetAllianceInfo>([](CallContext& call, const AllianceId& id) {
    auto* alliance = call.World().Alliances().Find(id);
    return alliance ? alliance->Info : MakeRef<AllianceInfo>();
  });

  table.On<rpc::GetAllAllianceHalls>([](CallContext& call, const Void&) {
    AllAllianceHalls reply;
    for (const auto& descriptor : call.World().GameData().Bundle().AHBonuses) {
      auto hall = MakeRef<AllianceHallEssentialInfo>();
      hall->Info = MakeRef<AllianceHallInfoCropped>();
      hall->Info->HallId = MakeRef<AllianceHallId>();
      hall->Info->HallId->KingdomId = StarterCity::Kingdom;
      hall->Info->HallId->Id = descriptor->Id;
      hall->Info->AllianceHallBonusKind = descriptor->AllianceHallBonusKind;
      hall->Info->Location = descriptor->Location;
      hall->AllianceHallKindState = static_cast<std::int32_t>(AllianceHallState::ShieldsDown);
      reply.Infos.push_back(hall);
    }
    return reply;
  });

  table.On<rpc::GetAllSatellites>([](CallContext&, const Void&) { return RpcSatelliteList{}; });
}

}  // namespace orbisk::sandbox
