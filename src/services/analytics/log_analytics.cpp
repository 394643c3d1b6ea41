/*
 * Writes the start, user ids and events as log lines, with an event's parameters rendered into one
 * text.
 */
#include "services/analytics/log_analytics.h"

#include "core/log.h"

namespace orbisk {

void LogAnalytics::Init() { Log::Message("Analytics: events go to the log"); }

void LogAnalytics::SetUserId(const std::string& id) { Log::Format(LogType::Log, "Analytics user {0}", {id}); }

void LogAnalytics::LogEvent(const std::string& name, const AnalyticsParams& data) {
  Log::Format(LogType::Log, "Analytics event {0}: {1}", {name, Describe(data)});
}

std::string LogAnalytics::Describe(const AnalyticsParams& data) {
  std::string text;
  for (const auto& [key, value] : data) {
    // Empty text marks the first pair, so no separator leads: two parameters give "level=5,
    // active=true".
    if (!text.empty()) text += ", ";
    text += key + "=" + RenderAnalyticsValue(value);
  }
  return text;
}

}  // namespace orbisk
