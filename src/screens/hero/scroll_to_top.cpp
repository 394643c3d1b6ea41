/*
 * Scrolls the views under a tab to their top one frame end later, in a routine that the list fill
 * host runs for the tab's activation.
 */
#include "screens/hero/scroll_to_top.h"

#include "engine/scene/routine.h"
#include "engine/ui/scroll_view.h"
#include "ui/lists/list_fill_host.h"

namespace orbisk {
namespace {

engine::Routine ToTop(engine::Handle<engine::SceneObject> root) {
  // Rows just added have no final layout yet, so the position is set after the frame; the tab may
  // be gone by then, hence the check.
  co_await engine::EndOfFrame{};
  if (!root) co_return;
  for (const auto& view : root->GetComponentsInChildren<engine::ui::ScrollView>(engine::Inactive::Include)) {
    if (!view) continue;
    // A content shorter than its view stays at the view's top.
    if (view->content) {
      auto& rect = view->content->Transform();
      rect.SetPivot({rect.Pivot().x, 1});
    }
    view->SetNormalizedPosition({0, 1});
  }
}

}  // namespace

void ScrollToTopOnceLaidOut(Tab& tab) {
  if (auto host = ListFillHost::Instance()) host->StartRoutine(ToTop(engine::HandleOf(tab.Object())), tab.Activation());
}

}  // namespace orbisk
