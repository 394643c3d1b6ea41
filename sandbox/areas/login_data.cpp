// What a client loads after its login: the game data and the snapshot of its player.
#include "protocol/messages.h"
#include "sandbox/alliance_book.h"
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
    // The HUD's help button counts the alliance's requests still open to the player from the first frame.
    if (const auto* alliance = call.World().Alliances().OfMember(player.Account.Id)) {
      state->AllianceNumberTips = MakeRef<AllianceNumberTips>();
      state->AllianceNumberTips->NumberOfAllianceHelps = alliance->OpenHelps(player.Account.Id);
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
