/*
 * Keeps one process-wide state with the host, the backends, the server tag and the cached form,
 * and passes starts, user ids and events from it to the listed backends. Install fills the state;
 * Init then derives the server tag, starts the backends and gives them the player's id. While the
 * host reports analytics as disabled, only the debug backends in the list are called. Once-only
 * events pass a preference check before they take the ordinary route.
 */
#include "services/analytics/analytics_context.h"

#include <algorithm>

#include "core/catch.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/prefs/preference_store.h"

namespace orbisk {

namespace {

struct State {
  IAnalyticsHost* host = nullptr;
  AnalyticsContext::Backends backends;
  std::string serverTag = "null";
  bool isNewUser = false;
  AnalyticsParams form;
};

State& S() {
  static State state;
  return state;
}

// typeid on a reference gives the backend's dynamic type, so a filter entry matches that exact
// class and not its bases.
std::type_index TypeOf(const IAnalytics& backend) { return std::type_index(typeid(backend)); }

bool Listed(const AnalyticsContext::Types& types, const IAnalytics& backend) {
  return std::ranges::find(types, TypeOf(backend)) != types.end();
}

// The tag takes the host's first four characters; a shorter name is taken whole. A port never belongs to it.
std::string TagOf(const std::string& hostname) {
  // Without a colon, find gives npos and substr keeps the whole name. "node7:8080" is cut to
  // "node7" here and then gives the tag "node:".
  const auto host = std::string_view(hostname).substr(0, hostname.find(':'));
  return std::string(host.substr(0, 4)) + ":";
}

template <class F>
void ForDebugBackends(F&& call) {
  for (const auto& backend : S().backends.List) {
    if (backend->IsDebug()) call(*backend);
  }
}

}  // namespace

void AnalyticsContext::Install(IAnalyticsHost& host, Backends backends) {
  S().host = &host;
  S().backends = std::move(backends);
}

void AnalyticsContext::Uninstall() { S() = State{}; }

IAnalyticsHost* AnalyticsContext::Host() { return S().host; }
ITrackerAnalytics* AnalyticsContext::Tracker() { return S().backends.Tracker.get(); }
IMilestoneAnalytics* AnalyticsContext::Milestones() { return S().backends.Milestones.get(); }
const std::string& AnalyticsContext::ServerTag() { return S().serverTag; }
void AnalyticsContext::MarkNewUser() { S().isNewUser = true; }
bool AnalyticsContext::IsNewUser() { return S().isNewUser; }

// False without a host: events then take the ordinary route over the list, which is empty until
// Install.
bool AnalyticsContext::IsAnalyticsDisabled() { return S().host && S().host->AnalyticsDisabled(); }

std::string AnalyticsContext::CurrentUserId() {
  const auto* player = S().host ? S().host->Player() : nullptr;
  const auto id = player ? player->UserId() : std::nullopt;
  if (!id) throw InvalidOperationError("The analytics user id needs the player's id");
  return S().serverTag + std::to_string(*id);
}

void AnalyticsContext::Init() {
  auto* host = S().host;
  if (!host) return;
  const auto hostname = host->ServerHostname();
  host->StartMeters(hostname);
  // Set before the user id is built below, because CurrentUserId puts this tag in front of the
  // player's number.
  S().serverTag = TagOf(hostname);
  if (!IsAnalyticsDisabled()) {
    Catch::Error(
        [] {
          for (const auto& backend : S().backends.List) backend->Init();
          // Asked for after the backends have started: without a player id this throws and skips
          // the second loop, but the first has already run.
          const auto id = CurrentUserId();
          for (const auto& backend : S().backends.List) backend->SetUserId(id);
        },
        "Initializing analytics error: {0}");
    return;
  }
  // Disabled, only the development backends start; a missing player id is logged the same way.
  Catch::Error(
      [] {
        ForDebugBackends([](IAnalytics& backend) { backend.Init(); });
        const auto id = CurrentUserId();
        ForDebugBackends([&](IAnalytics& backend) { backend.SetUserId(id); });
      },
      "Initializing analytics error: {0}");
}

void AnalyticsContext::SetUserId(const std::string& id) {
  if (IsAnalyticsDisabled()) {
    ForDebugBackends([&](IAnalytics& backend) { backend.SetUserId(id); });
    return;
  }
  Catch::Error(
      [&] {
        for (const auto& backend : S().backends.List) backend->SetUserId(id);
      },
      "Analytics error: {0}");
}

void AnalyticsContext::LogEvent(const std::string& name, const AnalyticsParams& data, const Types& except) {
  if (IsAnalyticsDisabled()) {
    // No filter and no catch on this path: except is not consulted, and a debug backend's
    // exception reaches the caller.
    ForDebugBackends([&](IAnalytics& backend) { backend.LogEvent(name, data); });
    return;
  }
  // Copied, so that a backend that changes the list while it is walked cannot break the walk.
  const auto list = S().backends.List;
  for (const auto& entry : list) {
    IAnalytics& backend = *entry;
    if (Listed(except, backend)) continue;
    // Caught per backend, so that one failure does not keep the event from the backends after it.
    try {
      backend.LogEvent(name, data);
    } catch (const std::exception& error) {
      Log::Format(LogType::Log, "Analytics::LogEvent {0} throwed an exeption {1}",
                  {typeid(backend).name(), error.what()});
    } catch (...) {
      Log::Format(LogType::Log, "Analytics::LogEvent {0} throwed an exeption {1}", {typeid(backend).name(), "unknown"});
    }
  }
}

void AnalyticsContext::LogWithoutLogin(const std::string& name, const AnalyticsParams& data, const Types& except) {
  LogEvent(name, data, except);
}

void AnalyticsContext::LogEventOnly(const std::string& name, const AnalyticsParams& data, const Types& only) {
  // Turns the wanted types into their complement: with three backends of different types and only
  // naming the second, except holds the first and the third. An empty only excludes every listed
  // backend.
  Types except;
  for (const auto& backend : S().backends.List) {
    if (!Listed(only, *backend)) except.push_back(TypeOf(*backend));
  }
  LogEvent(name, data, except);
}

namespace {

// Remembers the event before it is delivered, so that a failing delivery never repeats it.
bool FirstTime(const std::string& name) {
  auto* host = S().host;
  // Returns before the key is written, so an event held back here can still count as first later.
  if (!host || AnalyticsContext::IsAnalyticsDisabled()) return false;
  auto& prefs = host->Preferences();
  if (prefs.HasKey(name)) return false;
  prefs.SetString(name, name + " has been triggered already");
  Catch::Error([&] { prefs.Save(); }, "Saving the analytics once-only flag failed: {0}");
  return true;
}

}  // namespace

void AnalyticsContext::LogEventOnce(const std::string& name, const AnalyticsParams& data) {
  if (FirstTime(name)) LogEvent(name, data);
}

// Shares its preference keys with LogEventOnce: a name used up by one is used up for the other.
void AnalyticsContext::LogEventOnlyOnce(const std::string& name, const AnalyticsParams& data, const Types& only) {
  if (FirstTime(name)) LogEventOnly(name, data, only);
}

const AnalyticsParams& AnalyticsContext::GetForm() {
  auto& form = S().form;
  const auto* host = S().host;
  const auto* player = host ? host->Player() : nullptr;
  if (!player) return form;
  if (player->UserId()) form.Set(kUserId, CurrentUserId());
  if (const auto level = player->CitadelLevel()) form.Set(kLevelCitadel, *level);
  if (const auto kingdom = player->KingdomId()) form.Set(kKingdomId, *kingdom);
  // Unlike the other player values, an absent alliance is written, as -1, so that leaving an
  // alliance replaces the old id.
  form.Set(kAllianceId, player->AllianceId().value_or(-1));
  if (const auto vip = player->VipState()) {
    // Stored as an int32_t, so it renders as 1 or 0 and not as true or false.
    form.Set(kPremiumActive, int32_t{vip->Active ? 1 : 0});
    form.Set(kPremiumLevel, vip->Points);
  }
  form.Set(kClientTime, host->GameNow().Ticks());
  return form;
}

AnalyticsParams AnalyticsContext::AddParamsToForm(const AnalyticsParams& data) {
  // auto drops the reference and makes a copy, so the event's own data never enters the shared
  // form.
  auto merged = GetForm();
  for (const auto& [key, value] : data) merged.Set(key, value);
  return merged;
}

}  // namespace orbisk
