// Alliances and their halls: founding, joining and leaving an alliance, its record and its members,
// the halls of the game data (none held).
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/methods.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// Writes the player's new standing into its record and tells the player.
void SetStanding(CallContext& call, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                 std::vector<std::int32_t> roles) {
  AllianceBook::SetStanding(call.CurrentPlayer(), alliance, rank, std::move(roles), call.Pushes());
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

  // The members, the players' own records and those the sandbox plays; the players signed in count as online.
  table.On<rpc::GetAllianceMembers>([](CallContext& call, const AllianceId& id) {
    AllianceMembersList reply;
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return reply;
    const auto add = [&](const Ref<UserInfoCropped>& user, bool online) {
      if (!user) return;
      reply.Members.push_back(user);
      auto status = MakeRef<UserInfoOnlineStatus>();
      status->MembersInfo = user;
      status->IsOnline = online;
      reply.MembersOnline.push_back(status);
    };
    for (const auto& played : alliance->Played) add(played, false);
    for (const auto account : alliance->Members) {
      auto* player = call.World().FindPlayer(account);
      add(player && player->State ? player->State->UserInfo : nullptr, true);
    }
    return reply;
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
}

}  // namespace orbisk::sandbox
