// The publisher's install tracker: reports login and registration at each start, remembers when the installation
// first started ("TIME_REGISTRATION"), and reports early hero milestones. It takes no ordinary events. What it reports
// goes to `report`; in this build that is the log.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "services/analytics/analytics_backend.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

class TrackerAnalytics final : public IAnalytics, public ITrackerAnalytics {
 public:
  using Report = std::function<void(const std::string& eventName)>;
  static constexpr std::string_view kRegistrationKey = "TIME_REGISTRATION";

  // The report defaults to the log. Clock, zone and store must outlive the backend.
  TrackerAnalytics(engine::PreferenceStore& prefs, const IWallClock& clock, const ITimeZone& zone, Report report = {});

  bool IsDebug() const override { return false; }
  // The tracker user is the bare player id, without the front's server tag.
  void Init() override;
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string&, const AnalyticsParams&) override {}
  // Level 8 within 2 days of registration, level 13 within 3 days. A registration time that does not read is
  // treated as unknown: no milestone, a warning, and the stored text is left for a person to look at.
  void HeroLevelUp(uint32_t newLevel) override;

  // The invariant form "MM/dd/yyyy HH:mm:ss", and its reading (nothing for anything else).
  static std::string FormatTime(DateTime local);
  static std::optional<DateTime> ParseTime(std::string_view text);

 private:
  DateTime LocalNow() const;

  engine::PreferenceStore& _prefs;
  const IWallClock& _clock;
  const ITimeZone& _zone;
  Report _report;
};

// The milestone app events: the tutorial's last step and hero level 8. In this build they go to the log.
class MilestoneAnalytics final : public IMilestoneAnalytics {
 public:
  using Report = std::function<void(const std::string& eventName, const AnalyticsParams& data)>;
  explicit MilestoneAnalytics(Report report = {});
  void LogTutorialStep(int32_t step) override;
  void LogHeroLevelUp(uint64_t level) override;

 private:
  Report _report;
};

}  // namespace orbisk
