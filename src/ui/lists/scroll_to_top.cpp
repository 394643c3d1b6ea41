#include "ui/lists/scroll_to_top.h"

#include "engine/scene/routine.h"
#include "engine/ui/scroll_view.h"
#include "ui/lists/list_fill_host.h"

namespace orbisk {
namespace {

void ToTop(engine::SceneObject& root) {
  for (const auto& view : root.GetComponentsInChildren<engine::ui::ScrollView>(engine::Inactive::Include)) {
    if (!view) continue;
    // A content shorter than its view stays at the view's top.
    if (view->content) {
      auto& rect = view->content->Transform();
      rect.SetPivot({rect.Pivot().x, 1});
    }
    view->SetNormalizedPosition({0, 1});
  }
}

engine::Routine ToTopOnceLaidOut(engine::Handle<engine::SceneObject> root) {
  co_await engine::EndOfFrame{};
  if (root) ToTop(*root);
}

}  // namespace

// At once as well, so that the frame that first draws the list, laid out before the routine runs, shows it at its
// top too rather than where the content's old pivot put it.
void ScrollToTopOnceLaidOut(Tab& tab) {
  ToTop(tab.Object());
  if (auto host = ListFillHost::Instance())
    host->StartRoutine(ToTopOnceLaidOut(engine::HandleOf(tab.Object())), tab.Activation());
}

}  // namespace orbisk
