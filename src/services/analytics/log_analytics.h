// The events backend of this build: every event goes to the log with its parameters, and nothing leaves the
// machine. It stands where an outside analytics service would.
#pragma once

#include <string>

#include "services/analytics/analytics_backend.h"

namespace orbisk {

class LogAnalytics final : public IAnalytics {
 public:
  bool IsDebug() const override { return false; }
  void Init() override;
  void SetUserId(const std::string& id) override;
  void LogEvent(const std::string& name, const AnalyticsParams& data) override;

  // "key=value, key=value" in the parameters' order.
  static std::string Describe(const AnalyticsParams& data);
};

}  // namespace orbisk
