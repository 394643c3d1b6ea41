// The signed-in player as the report accessors see them, from the player's state: the login's record of the player
// (taken when the viewer is made, so make it once the state is loaded), and the alliance and the city cell as they
// are at each question.
#pragma once

#include "model/reports/report_wrapper_ex.h"

namespace orbisk {

class PlayerState;

// `state`, `data` and `icons` must outlive the viewer; `data` and `icons` may be none.
ReportViewer ReportViewerOf(const PlayerState& state, const GameDataStorage* data, const IconPreloader* icons);

}  // namespace orbisk
