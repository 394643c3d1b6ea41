#include "services/analytics/tracker_analytics.h"

#include <fmt/format.h>
#include <charconv>

#include "core/catch.h"
#include "core/log.h"
#include "engine/prefs/preference_store.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/log_analytics.h"

namespace orbisk {

TrackerAnalytics::TrackerAnalytics(engine::PreferenceStore& prefs, const IWallClock& clock, const ITimeZone& zone,
                                   Report report)
    : _prefs(prefs), _clock(clock), _zone(zone), _report(std::move(report)) {
  if (!_report) _report = [](const std::string& name) { Log::Format(LogType::Log, "Tracker event {0}", {name}); };
}

DateTime TrackerAnalytics::LocalNow() const { return _zone.ToLocal(_clock.UtcNow()); }

void TrackerAnalytics::Init() {
  const auto* host = AnalyticsContext::Host();
  const auto* player = host ? host->Player() : nullptr;
  const auto id = player ? player->UserId() : std::nullopt;
  Log::Format(LogType::Log, "Tracker user {0}", {id ? std::to_string(*id) : std::string()});
  if (AnalyticsContext::IsNewUser()) _report("registration");
  _report("login");
  if (!_prefs.HasKey(kRegistrationKey)) {
    _prefs.SetString(kRegistrationKey, FormatTime(LocalNow()));
    _prefs.Save();
  }
}

void TrackerAnalytics::HeroLevelUp(uint32_t newLevel) {
  const double limit = newLevel == 8 ? 2.0 : newLevel == 13 ? 3.0 : 0.0;
  if (limit == 0.0) return;
  const auto now = LocalNow();
  const auto stored = _prefs.HasKey(kRegistrationKey) ? _prefs.GetString(kRegistrationKey) : FormatTime(now);
  const auto registered = ParseTime(stored);
  if (!registered) {
    Log::Format(LogType::Warning, "The registration time {0} does not read; no hero milestone reported", {stored});
    return;
  }
  const double days = static_cast<double>(now.Ticks() - registered->Ticks()) / static_cast<double>(kTicksPerDay);
  if (days > limit) return;
  _report(fmt::format("Level_{}_Reached", newLevel));
}

std::string TrackerAnalytics::FormatTime(DateTime local) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.Month(), local.Day(), local.Year(), local.Hour(),
                     local.Minute(), local.Second());
}

std::optional<DateTime> TrackerAnalytics::ParseTime(std::string_view text) {
  // Exactly "MM/dd/yyyy HH:mm:ss".
  if (text.size() != 19) return std::nullopt;
  static constexpr std::string_view kShape = "00/00/0000 00:00:00";
  for (size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if ((kShape[i] == '0') != digit) return std::nullopt;
    if (!digit && text[i] != kShape[i]) return std::nullopt;
  }
  const auto number = [&](size_t at, size_t length) {
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + length, value);
    return value;
  };
  try {
    return DateTime(number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2));
  } catch (const ArgumentOutOfRangeError&) {
    return std::nullopt;
  }
}

MilestoneAnalytics::MilestoneAnalytics(Report report) : _report(std::move(report)) {
  if (!_report) {
    _report = [](const std::string& name, const AnalyticsParams& data) {
      Log::Format(LogType::Log, "App event {0}: {1}", {name, LogAnalytics::Describe(data)});
    };
  }
}

void MilestoneAnalytics::LogTutorialStep(int32_t step) {
  if (step >= 9) _report("fb_mobile_tutorial_completion", {{"fb_success", true}});
}

void MilestoneAnalytics::LogHeroLevelUp(uint64_t level) {
  if (level == 8) _report("fb_mobile_level_achieved", {{"fb_success", true}});
}

}  // namespace orbisk
