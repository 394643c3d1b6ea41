/*
 * Builds the viewer by capturing the player state by reference in two lambdas, so the alliance
 * test and the city lookup read live state, while Me is read once at the call.
 */
#include "state/report_viewer_of.h"

#include "state/alliances_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"

namespace orbisk {

ReportViewer ReportViewerOf(const PlayerState& state, const GameDataStorage* data, const IconPreloader* icons) {
  return {.Me = state.StartUserInfo(),
          .IsMyAlliance = [&state](const Ref<AllianceId>& id) { return state.AlliancesManager().IsMyAlliance(id); },
          .MyCity = [&state] { return state.MapManager().Context().User().Location(); },
          .Data = data,
          .Icons = icons};
}

}  // namespace orbisk
