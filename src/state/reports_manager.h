// ReportsManager: the player's reports as far as the client has seen them: the two unread counts and three caches of
// loaded reports (personal battle reports, system reports and the battle reports of the player's alliance members),
// each newest first. Pages are merged into the caches as they arrive; a pushed report is fetched and put on top. The
// caches are replaced by new lists on every merge, so a holder reads the property again after each load.
//
// Not queued for start-up: the snapshot gives the counts and the screens load pages on demand. Replies are applied
// only while the manager's lifetime lasts; the manager's own handling of a reply runs before any continuation that
// the caller adds to the returned task.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class IStateUi;

class ReportsManager final {
 public:
  enum class ReportType : std::int32_t { normal = 0, system = 1, alliance = 2 };
  enum class CollectionItemState : std::int32_t { Added = 0, Removed = 1, Updated = 2 };
  using Reports = std::vector<Ref<ReportWrapperWithId>>;
  // Sees every report fetched after a push, cached or not (the rate-the-app prompt looks at them).
  using FetchedReport = std::function<void(const Ref<ReportWrapperWithId>&)>;

  ReportsManager(const Lifetime& lifetime, RpcSource rpc, IStateUi& ui, FetchedReport fetched = {});

  // Kinds above 999 are system reports; all others personal.
  static ReportType GetReportType(std::int32_t reportKind) noexcept;
  static std::string_view ReportTypeName(ReportType type);

  std::uint32_t UnreadReports() const noexcept { return _unreadReports; }
  std::uint32_t UnreadSystemReports() const noexcept { return _unreadSystemReports; }
  std::uint32_t UnreadReportsTotal() const noexcept { return _unreadReports + _unreadSystemReports; }
  const Reports& PersonalReportsCache() const noexcept { return _personal; }
  const Reports& SystemReportsCache() const noexcept { return _system; }
  const Reports& AllianceReportsCache() const noexcept { return _alliance; }

  // The snapshot's counts; raises nothing. Absent stats leave the counts as they are.
  void SetState(const Ref<ReportStats>& stats);
  // The push ReportsCountUpdated: the counts, then the counts event.
  void UnreadReportsCountChanged(const Ref<ReportStats>& stats);
  // The push ReportAcquired: the counts (when the push carries them) and their event, then the report is fetched
  // and, unless already cached by then, put on top of its cache with the report event.
  void ReportAcquired(const Ref<ReportAcquiredNotification>& acquired);

  void ListenUnreadReportsChanged(const Lifetime& lifetime, std::function<void()> listener);
  // A report was added to, removed from or marked read in the personal or system cache.
  void ListenNewReportAdded(const Lifetime& lifetime, std::function<void(std::uint64_t, ReportType)> listener);

  // A page of that type merged into its cache; the reply loses the reports that were cached already. None for a
  // type outside the three, and nothing is sent then.
  std::shared_ptr<IPromiseTask<Ref<ReportContainer>>> LoadReports(ReportType type, std::int32_t offset,
                                                                  std::int32_t limit);
  std::shared_ptr<IPromiseTask<Ref<ReportWrapperWithId>>> GetReport(const Ref<ReportId>& id);
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MarkAsRead(const Ref<ReportWrapperWithId>& report);
  // On success the caller marks the reports it holds; the caches are left alone.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> MarkReportsAsRead(const std::vector<std::uint64_t>& ids);
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> DeleteReport(const Ref<ReportWrapperWithId>& report);
  // On success the listed reports leave the cache of `type` (personal or system), without an event.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> DeleteReports(const std::vector<std::uint64_t>& ids, ReportType type);

  // Empties the cache of that type; another value does nothing.
  void ClearCache(ReportType type);

 private:
  ActionServiceClient& Rpc() const;
  Reports* CacheOf(ReportType type) noexcept;
  // The cache that pushes, marks and deletions change: system for `system`, else personal.
  Reports& ChangedCache(ReportType type) noexcept { return type == ReportType::system ? _system : _personal; }
  void ChangeReport(std::uint64_t id, ReportType type, CollectionItemState state);
  void Merge(ReportType type, ReportContainer& page);
  // Shows a failed reply; true when it succeeded.
  bool Succeeded(const Ref<BoolAck>& ack) const;

  Lifetime _lifetime;
  RpcSource _rpc;
  IStateUi& _ui;
  FetchedReport _fetched;
  ManagerEvent<> _countsChanged;
  ManagerEvent<std::uint64_t, ReportType> _reportChanged;
  std::uint32_t _unreadReports = 0;
  std::uint32_t _unreadSystemReports = 0;
  Reports _personal;
  Reports _alliance;
  Reports _system;
};

}  // namespace orbisk
