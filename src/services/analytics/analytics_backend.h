// What the analytics front asks of a backend. A backend may throw from any call; the front keeps that from the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/analytics/analytics_params.h"

namespace orbisk {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // A backend meant for development only: the one kind that still reports while analytics is disabled.
  virtual bool IsDebug() const = 0;
  virtual void Init() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& data) = 0;
};

// The install tracker, told of hero levels beside the ordinary events.
class ITrackerAnalytics {
 public:
  virtual ~ITrackerAnalytics() = default;
  virtual void HeroLevelUp(uint32_t newLevel) = 0;
};

// The milestone backend that two events call directly, outside the front's list.
class IMilestoneAnalytics {
 public:
  virtual ~IMilestoneAnalytics() = default;
  virtual void LogTutorialStep(int32_t step) = 0;
  virtual void LogHeroLevelUp(uint64_t level) = 0;
};

}  // namespace orbisk
