// The one entry through which the client reports analytics: the list of backends, the player's analytics id and the
// cached common parameters ("the form"). Process-wide and main thread only. Reporting is fire-and-forget: while
// analytics is enabled no backend's failure reaches the caller. Before Install every event goes nowhere, so callers
// never need to check whether analytics is ready. The events themselves are the operations of `Analytics`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "services/analytics/analytics_backend.h"
#include "services/analytics/analytics_host.h"
#include "services/analytics/analytics_params.h"

namespace orbisk {

class AnalyticsContext {
 public:
  using Types = std::vector<std::type_index>;

  struct Backends {
    // Every start, user id and event goes to these, in order.
    std::vector<std::shared_ptr<IAnalytics>> List;
    std::shared_ptr<ITrackerAnalytics> Tracker;
    std::shared_ptr<IMilestoneAnalytics> Milestones;
  };

  // The common parameters' keys.
  static constexpr std::string_view kUserId = "user_id";
  static constexpr std::string_view kClientTime = "client_time";
  static constexpr std::string_view kLevelCitadel = "level_citadel";
  static constexpr std::string_view kPremiumActive = "premium_active";
  static constexpr std::string_view kPremiumLevel = "premium_level";
  static constexpr std::string_view kAllianceId = "alliance_id";
  static constexpr std::string_view kKingdomId = "kingdom_id";

  // Wires the front to the game and to its backends. The host must outlive the front's use (until Uninstall).
  static void Install(IAnalyticsHost& host, Backends backends);
  // Back to the state before Install: no host, no backends, tag "null", empty form, not a new user.
  static void Uninstall();

  // After the player's state has loaded, once per login: starts the meters and the backends, sets the user id.
  static void Init();
  static bool IsAnalyticsDisabled();
  // The server tag and the player's id: "node:42". InvalidOperationError without a player id.
  static std::string CurrentUserId();
  static void SetUserId(const std::string& id);

  static void LogEvent(const std::string& name, const AnalyticsParams& data, const Types& except = {});
  static void LogWithoutLogin(const std::string& name, const AnalyticsParams& data, const Types& except = {});
  static void LogEventOnly(const std::string& name, const AnalyticsParams& data, const Types& only);
  // At most once per installation: the event's name is the preference key that remembers it.
  static void LogEventOnce(const std::string& name, const AnalyticsParams& data);
  static void LogEventOnlyOnce(const std::string& name, const AnalyticsParams& data, const Types& only);

  // Refreshes the common parameters from the player's state and returns them. A key that cannot be refreshed keeps
  // its last value.
  static const AnalyticsParams& GetForm();
  // A copy of the refreshed form with `data` over it.
  static AnalyticsParams AddParamsToForm(const AnalyticsParams& data);

  // The registration reply of the login has arrived in this process; never reset.
  static void MarkNewUser();
  static bool IsNewUser();
  static const std::string& ServerTag();

  // The backends outside the list, for the events that call them directly; null before Install.
  static ITrackerAnalytics* Tracker();
  static IMilestoneAnalytics* Milestones();
  static IAnalyticsHost* Host();

  template <class T>
  static std::type_index Type() {
    return std::type_index(typeid(T));
  }
};

}  // namespace orbisk
