/*
 * Sends the report requests and folds their replies into the caches. Each reply handler is tied to
 * the manager's lifetime, so the captured `this` is not used after that ends. Loaded pages go
 * through Merge without an event; single marks, single deletions and pushed reports go through
 * ChangeReport, which edits a cache and fires the report event. CacheOf picks the cache for
 * loading and clearing, ChangedCache the one for edits.
 */
#include "state/reports_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/errors.h"
#include "net/action_service_client.h"
#include "protocol/record_interfaces.h"
#include "state/state_ui.h"

namespace orbisk {
namespace {

// Indexed by the numeric value of ReportType, so the order must follow the enum.
constexpr std::array<std::string_view, 3> kReportTypeNames{"normal", "system", "alliance"};

// Null entries are skipped, so asking for id 0 does not match one, unlike a search by IdOf.
bool Holds(const ReportsManager::Reports& cache, std::uint64_t id) {
  return std::ranges::any_of(cache, [id](const auto& report) { return report && report->ReportId == id; });
}

// A null report counts as id 0, which lets sorting and searching run over null entries; in the
// newest-first order they end up last.
std::uint64_t IdOf(const Ref<ReportWrapperWithId>& report) { return report ? report->ReportId : 0; }

// Falls back to 0 when the wrapper or its report is missing, and GetReportType files kind 0 under
// normal.
std::int32_t KindOf(const Ref<ReportWrapperWithId>& report) {
  return report && report->Report ? report->Report->ReportKind : 0;
}

Ref<ReportIds> IdsOf(const std::vector<std::uint64_t>& ids) {
  auto request = MakeRef<ReportIds>();
  request->Ids = ids;
  return request;
}

Ref<ReportId> RequestFor(std::uint64_t id) {
  auto request = MakeRef<ReportId>();
  request->Id = id;
  return request;
}

}  // namespace

// `ui` is kept as a reference and used by reply handlers, so it must outlive the manager.
ReportsManager::ReportsManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, FetchedReport fetched)
    : _lifetime(lifetime),
      _rpc(std::move(rpc)),
      _ui(ui),
      _fetched(std::move(fetched)),
      _countsChanged(lifetime, "Exception while firing event ReportsManager->UnreadReportsCountChanged: {0}"),
      _reportChanged(lifetime, "Exception while firing event ReportsManager->ChangeReport: {0}") {}

// 999 gives normal and 1000 gives system. The alliance type never comes out of a kind, so callers
// have to name it themselves.
ReportsManager::ReportType ReportsManager::GetReportType(std::int32_t reportKind) noexcept {
  return reportKind > 999 ? ReportType::system : ReportType::normal;
}

std::string_view ReportsManager::ReportTypeName(ReportType type) {
  // A negative value turns into a huge unsigned index, so the one upper bound rejects it too.
  const auto index = static_cast<std::size_t>(type);
  if (index >= kReportTypeNames.size()) throw ArgumentOutOfRangeError("type", "Not a report type");
  return kReportTypeNames[index];
}

void ReportsManager::SetState(const Ref<ReportStats>& stats) {
  if (!stats) return;
  _unreadReports = stats->UnreadReports;
  _unreadSystemReports = stats->UnreadSystemReports;
}

// The event fires even when `stats` is null and the counts stay as they were.
void ReportsManager::UnreadReportsCountChanged(const Ref<ReportStats>& stats) {
  SetState(stats);
  _countsChanged.Fire();
}

// The counts event runs before the report is even requested, so its listeners cannot count on
// finding the report in the cache. Without a connection the counts are already stored when Rpc()
// throws.
void ReportsManager::ReportAcquired(const Ref<ReportAcquiredNotification>& acquired) {
  UnreadReportsCountChanged(acquired->ReportStats);
  ChangeReport(acquired->ReportId, GetReportType(acquired->ReportKind), CollectionItemState::Added);
}

void ReportsManager::ListenUnreadReportsChanged(const Lifetime& lifetime, std::function<void()> listener) {
  _countsChanged.Subscribe(lifetime, std::move(listener));
}

void ReportsManager::ListenNewReportAdded(const Lifetime& lifetime,
                                          std::function<void(std::uint64_t, ReportType)> listener) {
  _reportChanged.Subscribe(lifetime, [listener = std::move(listener)](const std::uint64_t& id, const ReportType& type) {
    listener(id, type);
  });
}

// Throws before any task exists, so the public requests fail with an exception and not with a
// failed task.
ActionServiceClient& ReportsManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The reports have no connection to send requests on");
  return *rpc;
}

ReportsManager::Reports* ReportsManager::CacheOf(ReportType type) noexcept {
  switch (type) {
    case ReportType::normal: return &_personal;
    case ReportType::system: return &_system;
    case ReportType::alliance: return &_alliance;
  }
  return nullptr;
}

std::shared_ptr<IPromiseTask<Ref<ReportContainer>>> ReportsManager::LoadReports(ReportType type, std::int32_t offset,
                                                                                std::int32_t limit) {
  // Tested before Rpc(), so an unknown type gives null even without a connection, and Merge may
  // dereference CacheOf unchecked.
  if (!CacheOf(type)) return nullptr;
  auto range = MakeRef<ReportRangeRequest>();
  range->StartOffset = offset;
  range->Limit = limit;
  auto& rpc = Rpc();
  auto task = type == ReportType::normal   ? rpc.GetReports(range)
              : type == ReportType::system ? rpc.GetSystemReports(range)
                                           : rpc.GetMyAllianceMatesReports(range);
  task->Then(_lifetime, [this, type](const Ref<ReportContainer>& page) {
    if (page) Merge(type, *page);
  });
  return task;
}

// With 9, 7, 5 cached and a page of 7, 6, the page is cut down to 6 and the cache becomes 9, 7, 6,
// 5. The new list is built aside and moved in only once it is sorted.
void ReportsManager::Merge(ReportType type, ReportContainer& page) {
  Reports& cache = *CacheOf(type);
  std::erase_if(page.Reports, [&](const Ref<ReportWrapperWithId>& report) { return Holds(cache, IdOf(report)); });
  Reports merged = cache;
  merged.insert(merged.end(), page.Reports.begin(), page.Reports.end());
  std::ranges::stable_sort(merged, std::ranges::greater{}, IdOf);
  cache = std::move(merged);
}

std::shared_ptr<IPromiseTask<Ref<ReportWrapperWithId>>> ReportsManager::GetReport(const Ref<ReportId>& id) {
  return Rpc().GetReport(id);
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ReportsManager::MarkAsRead(const Ref<ReportWrapperWithId>& report) {
  // Id and type are taken now because the handler keeps these values and not the report; a null
  // report is sent as id 0.
  const std::uint64_t id = IdOf(report);
  const ReportType type = GetReportType(KindOf(report));
  auto task = Rpc().MarkReportAsRead(RequestFor(id));
  task->Then(_lifetime, [this, id, type](const Ref<BoolAck>& ack) {
    if (Succeeded(ack)) ChangeReport(id, type, CollectionItemState::Updated);
  });
  return task;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ReportsManager::MarkReportsAsRead(const std::vector<std::uint64_t>& ids) {
  auto task = Rpc().MarkReportsAsRead(IdsOf(ids));
  // Called only to show the error; the result is not needed.
  task->Then(_lifetime, [this](const Ref<BoolAck>& ack) { Succeeded(ack); });
  return task;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ReportsManager::DeleteReport(const Ref<ReportWrapperWithId>& report) {
  const std::uint64_t id = IdOf(report);
  const ReportType type = GetReportType(KindOf(report));
  auto task = Rpc().DeleteReport(RequestFor(id));
  task->Then(_lifetime, [this, id, type](const Ref<BoolAck>& ack) {
    if (Succeeded(ack)) ChangeReport(id, type, CollectionItemState::Removed);
  });
  return task;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> ReportsManager::DeleteReports(const std::vector<std::uint64_t>& ids,
                                                                          ReportType type) {
  auto task = Rpc().DeleteReports(IdsOf(ids));
  // `ids` is copied into the handler, since the caller's vector may be gone when the reply
  // arrives.
  task->Then(_lifetime, [this, ids, type](const Ref<BoolAck>& ack) {
    if (!Succeeded(ack)) return;
    std::erase_if(ChangedCache(type), [&](const Ref<ReportWrapperWithId>& report) {
      return std::ranges::find(ids, IdOf(report)) != ids.end();
    });
  });
  return task;
}

void ReportsManager::ClearCache(ReportType type) {
  if (Reports* cache = CacheOf(type)) cache->clear();
}

// Removed and Updated edit the cache at once and fire even when the id was not cached. Added only
// sends a request here; its cache edit and event wait for the reply, and the cache is checked then
// because a page loaded meanwhile may have brought the same report.
void ReportsManager::ChangeReport(std::uint64_t id, ReportType type, CollectionItemState state) {
  switch (state) {
    case CollectionItemState::Added:
      Rpc().GetReport(RequestFor(id))->Then(_lifetime, [this, id, type](const Ref<ReportWrapperWithId>& report) {
        // An id the server no longer holds comes back as an empty record, which is no report.
        if (report && report->Report && report->ReportId == id && !Holds(ChangedCache(type), id)) {
          Reports& cache = ChangedCache(type);
          cache.insert(cache.begin(), report);
          _reportChanged.Fire(id, type);
        }
        // Outside the test above, so the hook also gets a report that was cached already, and a
        // null or empty reply.
        if (_fetched) _fetched(report);
      });
      // Skips the event after the switch, which would announce a report not yet fetched.
      return;
    case CollectionItemState::Removed:
      std::erase_if(ChangedCache(type), [id](const Ref<ReportWrapperWithId>& report) { return IdOf(report) == id; });
      break;
    case CollectionItemState::Updated: {
      auto& cache = ChangedCache(type);
      auto found = std::ranges::find(cache, id, IdOf);
      // Searching for id 0 can land on a null entry, hence the second test.
      if (found != cache.end() && *found) (*found)->IsRead = true;
      break;
    }
  }
  _reportChanged.Fire(id, type);
}

// A missing ack counts as a failure and is shown with a default message id.
bool ReportsManager::Succeeded(const Ref<BoolAck>& ack) const {
  if (ack && ack->Result) return true;
  _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
  return false;
}

}  // namespace orbisk
