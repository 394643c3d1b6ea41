// An alliance's wall, its message to every member and its statistics. Any
// player of the alliance's kingdom posts on its wall; a post is deleted by its
// author, or on the own alliance's wall by a member with the right
// DeleteWallMessage. The members the sandbox plays write two posts of their own
// the first time their wall is read. Each change of a wall pushes
// AllianceWallChanged to the caller. The statistics count the helps of the
// alliance's members and leave the rest at zero.
#include <algorithm>
#include <string>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

constexpr std::size_t kLongestPost = 500;

void SeedWall(CallContext& call, AllianceBook::Alliance& alliance) {
  if (alliance.WallSeeded) return;
  alliance.WallSeeded = true;
  if (alliance.Played.size() < 2) return;
  auto& book = call.World().Alliances();
  book.Post(alliance, alliance.Played[1], "Gather at the northern ford at dawn.", call.Now() - TimeSpan::FromHours(5));
  book.Post(alliance, alliance.Played[0], "Welcome, new members. Ask for help with every upgrade.",
            call.Now() - TimeSpan::FromHours(2));
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(AllianceWall) {
  table.On<rpc::GetAllianceWallMessages>([](CallContext& call, const AllianceId& id) {
    AllianceWallMessagesList reply;
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return reply;
    SeedWall(call, *alliance);
    reply.Descriptors = alliance->Wall;
    return reply;
  });

  table.On<rpc::PostAllianceWallMessage>([](CallContext& call, const AlliancePostWallMessageRequest& request) {
    auto& player = call.CurrentPlayer();
    auto* alliance = request.AllianceId ? call.World().Alliances().Find(*request.AllianceId) : nullptr;
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::InvalidAllianceId);
    if (alliance->Info->AllianceId->KingdomId != player.State->UserInfo->KingdomId)
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    const std::string text = request.Text.Value();
    if (text.empty() || text.size() > kLongestPost) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    SeedWall(call, *alliance);
    call.World().Alliances().Post(*alliance, player.State->UserInfo, text, call.Now());
    call.Push<push::AllianceWallChanged>(AllianceMessageWallChangedNotification{});
    return BoolAcks::Of(true);
  });

  table.On<rpc::DeleteAllianceWallMessage>([](CallContext& call, const AllianceWallMessageIds& ids) {
    auto& player = call.CurrentPlayer();
    auto& book = call.World().Alliances();
    auto* alliance = ids.AllianceId ? book.Find(*ids.AllianceId) : nullptr;
    if (!alliance) return Void{};
    const bool ownWall = book.OfMember(player.Account.Id) == alliance;
    const bool officer = ownWall && AllianceBook::Allowed(call.World().GameData().Bundle(), *player.State->UserInfo,
                                                          AllianceManagementActionType::DeleteWallMessage);
    const auto removed = std::erase_if(alliance->Wall, [&](const Ref<AllianceWallMessageDescriptor>& post) {
      const bool named = std::ranges::find(ids.MessageIds, post->AllianceMessageId->Id) != ids.MessageIds.end();
      const bool own = post->Author && post->Author->UserId && post->Author->UserId->Id == player.Account.Id;
      return named && (own || officer);
    });
    if (removed > 0) call.Push<push::AllianceWallChanged>(AllianceMessageWallChangedNotification{});
    return Void{};
  });

  // Only a member with the right may write to every member; the sandbox keeps
  // no mail to deliver it into.
  table.On<rpc::SendAllianceMessage>([](CallContext& call, const AllianceMessageToAllMembers& message) {
    auto& player = call.CurrentPlayer();
    if (!call.World().Alliances().OfMember(player.Account.Id))
      return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    if (!AllianceBook::Allowed(call.World().GameData().Bundle(), *player.State->UserInfo,
                               AllianceManagementActionType::SendAllianceMessageToAllMembers))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    if (message.MessageSubject.Value().empty() || message.MessageBody.Value().empty())
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetAllianceStatistic>([](CallContext& call, const AllianceId& id) {
    MyAllianceStatistics reply;
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return reply;
    reply.HelpStatistics = MakeRef<HelpStatistics>();
    reply.HelpStatistics->AskedHelps = alliance->AskedHelps;
    reply.HelpStatistics->ProvidedHelps = alliance->ProvidedHelps;
    reply.TradeConvoyStats = MakeRef<ResourceExchangeByKindStatisticList>();
    reply.AllianceMatesReinforcementStatistics = MakeRef<ReinforcementsStatistics>();
    reply.MaximalRegisteredInfluence = alliance->Info->TotalAllianceInfluence;
    reply.TotalAttackStatistics = MakeRef<AttackStatistics>();
    reply.TotalDefenseStatistics = MakeRef<DefenseStatistics>();
    reply.ResourceDepositAttackStatistics = MakeRef<AttackStatistics>();
    reply.ResourceDepositDefenseStatistics = MakeRef<DefenseStatistics>();
    reply.TotalAttackingEspionages = MakeRef<EspionageStatistics>();
    reply.TotalDefenseEspionages = MakeRef<EspionageStatistics>();
    reply.TotalMilitaryStatistics = MakeRef<MilitaryStatistics>();
    return reply;
  });
}

}  // namespace orbisk::sandbox
