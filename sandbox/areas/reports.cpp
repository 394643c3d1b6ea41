// The report lists and single reports from the player's store: pages newest first, and one report by its id. An id
// the player does not hold is answered with an empty record. Reports are marked read and deleted one at a time or in
// a list; a list that names a report the player does not hold is refused whole. Every change of the unread counts is
// pushed as ReportsCountUpdated. The alliance members' battle reports are those of the player's fellow members, and
// the battles of the members the sandbox plays.
#include <algorithm>
#include <optional>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/mates_battles.h"
#include "sandbox/report_store.h"

namespace orbisk::sandbox {
namespace {

using Stored = std::vector<Ref<ReportWrapperWithId>>;

ReportContainer Page(Stored kind, const ReportRangeRequest& range) {
  std::ranges::stable_sort(kind, std::ranges::greater{}, [](const auto& report) { return report->ReportId; });
  const auto start = static_cast<std::size_t>(std::max(range.StartOffset, 0));
  const auto limit = static_cast<std::size_t>(std::max(range.Limit, 0));
  ReportContainer page;
  for (std::size_t i = start; i < kind.size() && i < start + limit; ++i) page.Reports.push_back(kind[i]);
  page.HasMore = start + limit < kind.size();
  return page;
}

Stored OfFamily(const Player& player, bool system) {
  Stored kind;
  for (const auto& stored : player.Reports) {
    if (stored && stored->Report && ReportStore::IsSystem(stored->Report->ReportKind) == system) kind.push_back(stored);
  }
  return kind;
}

// The stored reports of those ids, or none when one of them is not the player's.
std::optional<Stored> Held(const Player& player, const std::vector<std::uint64_t>& ids) {
  Stored held;
  for (const std::uint64_t id : ids) {
    const auto found = std::ranges::find_if(player.Reports, [&](const auto& stored) { return stored->ReportId == id; });
    if (found == player.Reports.end()) return std::nullopt;
    held.push_back(*found);
  }
  return held;
}

void PushCounts(CallContext& call, const ReportStats& before) {
  const ReportStats now = ReportStore::UnreadCounts(call.CurrentPlayer());
  if (now.UnreadReports == before.UnreadReports && now.UnreadSystemReports == before.UnreadSystemReports) return;
  call.Push<push::ReportsCountUpdated>(now);
}

BoolAck MarkRead(CallContext& call, const std::vector<std::uint64_t>& ids) {
  auto& player = call.CurrentPlayer();
  const auto held = Held(player, ids);
  if (!held) return Ack(false, ErrorMessageId::InvalidReportId);
  const ReportStats before = ReportStore::UnreadCounts(player);
  for (const auto& report : *held) report->IsRead = true;
  PushCounts(call, before);
  return Ack(true);
}

BoolAck Delete(CallContext& call, const std::vector<std::uint64_t>& ids) {
  auto& player = call.CurrentPlayer();
  if (!Held(player, ids)) return Ack(false, ErrorMessageId::InvalidReportId);
  const ReportStats before = ReportStore::UnreadCounts(player);
  std::erase_if(player.Reports,
                [&](const auto& stored) { return std::ranges::find(ids, stored->ReportId) != ids.end(); });
  PushCounts(call, before);
  return Ack(true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Reports) {
  table.On<rpc::GetReports>([](CallContext& call, const ReportRangeRequest& range) {
    return Page(OfFamily(call.CurrentPlayer(), false), range);
  });
  table.On<rpc::GetSystemReports>([](CallContext& call, const ReportRangeRequest& range) {
    return Page(OfFamily(call.CurrentPlayer(), true), range);
  });
  table.On<rpc::GetMyAllianceMatesReports>([](CallContext& call, const ReportRangeRequest& range) {
    const std::int64_t self = call.CurrentPlayer().Account.Id;
    const auto* alliance = call.World().Alliances().OfMember(self);
    Stored mates;
    if (alliance) {
      for (const std::int64_t member : alliance->Members) {
        if (member == self) continue;
        if (const Player* mate = call.World().FindPlayer(member)) {
          const Stored battles = OfFamily(*mate, false);
          mates.insert(mates.end(), battles.begin(), battles.end());
        }
      }
      const auto played = MatesBattles::Of(*alliance, call.World().Alliances().All(alliance->Info->ActualKingdom),
                                           call.Now(), call.World().GameData().Bundle());
      mates.insert(mates.end(), played.begin(), played.end());
    }
    return Page(std::move(mates), range);
  });
  table.On<rpc::GetReport>([](CallContext& call, const ReportId& id) {
    const auto held = Held(call.CurrentPlayer(), {id.Id});
    return held ? *held->front() : ReportWrapperWithId{};
  });
  table.On<rpc::MarkReportAsRead>([](CallContext& call, const ReportId& id) { return MarkRead(call, {id.Id}); });
  table.On<rpc::MarkReportsAsRead>([](CallContext& call, const ReportIds& ids) { return MarkRead(call, ids.Ids); });
  table.On<rpc::DeleteReport>([](CallContext& call, const ReportId& id) { return Delete(call, {id.Id}); });
  table.On<rpc::DeleteReports>([](CallContext& call, const ReportIds& ids) { return Delete(call, ids.Ids); });
}

}  // namespace orbisk::sandbox
