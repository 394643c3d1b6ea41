// The lists of a tab put at their top (a short one too) once the frame's layout has placed what was just filled into
// them, while the tab's activation lasts; the routine runs on the shared fill host, so a tab not shown yet may ask for
// it.
#pragma once

#include "ui/tab.h"

namespace orbisk {

void ScrollToTopOnceLaidOut(Tab& tab);

}  // namespace orbisk
