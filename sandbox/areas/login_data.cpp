// What a client loads after its login: the game data and the snapshot of its player.
#include "protocol/messages.h"
#include "sandbox/alliance_book.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/bank_desk.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/report_store.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(LoginData) {
  table.On<rpc::GetCurrentGD>([](CallContext& call, const Void&) {
    const auto& gameData = call.World().GameData();
    GDBytes reply;
    reply.Bytes = gameData.FileBytes();
    reply.GDLevel = gameData.Level();
    return reply;
  });

  // The player's own record, with the clock at the moment of the reply; the timers are those still running.
  table.On<rpc::GetFullState>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    BankDesk::Offers(call.World(), player);
    auto state = MakeRef<UserFullState>(*player.State);
    state->ServerTime = call.Now().Ticks();
    state->ReportStats = MakeRef<ReportStats>(ReportStore::UnreadCounts(player));
    // The HUD's badges count from the first frame the alliance's requests still open to the player, the joint
    // attacks being prepared and, for a member who may answer them, the join requests and the invitations sent, as
    // their lists would give them.
    auto& book = call.World().Alliances();
    if (auto* alliance = book.OfMember(player.Account.Id)) {
      auto& tips = state->AllianceNumberTips = MakeRef<AllianceNumberTips>();
      tips->NumberOfAllianceHelps = alliance->OpenHelps(player.Account.Id);
      if (AllianceBook::Allowed(call.World().GameData().Bundle(), *player.State->UserInfo,
                                AllianceManagementActionType::ViewSubmissionRequests)) {
        book.SeedApplicants(*alliance, call.Now());
        tips->NumberOfIncomingSubmissions = static_cast<std::int32_t>(alliance->Requests.size());
        tips->NumberOfOutgoingInvites = static_cast<std::int32_t>(alliance->Invited.size());
      }
    }
    if (const auto attacks = marching::JointAttacksFor(call.World(), player.Account.Id); attacks > 0) {
      if (!state->AllianceNumberTips) state->AllianceNumberTips = MakeRef<AllianceNumberTips>();
      state->AllianceNumberTips->NumberOfActiveJointAttacks = attacks;
    }
    // A maintenance to come is announced with the snapshot.
    if (const auto& maintenance = call.World().ServerMaintenance(); maintenance && call.Now() < maintenance->Start) {
      state->MaintenanceNotification = MakeRef<MaintenanceNotification>();
      state->MaintenanceNotification->MaintenanceStartTimeTicks = maintenance->Start.Ticks();
    }
    return state;
  });
}

}  // namespace orbisk::sandbox
