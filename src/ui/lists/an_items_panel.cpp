/*
 * Empties item containers and prepares them for scrolling, for the fill templates in the header.
 * Clearing comes before a refill, while the touch catcher is added at the start of each fill.
 */
#include "ui/lists/an_items_panel.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "ui/lists/empty_graphic.h"

namespace orbisk {

void AnItemsPanel::Describe(engine::Members<AnItemsPanel>& members) {
  members.Field("_itemsContainer", &AnItemsPanel::_itemsContainer);
}

void AnItemsPanel::ClearContainer(const engine::Handle<engine::SceneObject>& container,
                                  std::initializer_list<engine::Handle<engine::SceneObject>> keep) {
  const auto kept = [&keep](const engine::Handle<engine::SceneObject>& child) {
    return std::ranges::find(keep, child) != keep.end();
  };
  for (const auto& child : container->Children()) {
    if (kept(child)) continue;
    child->SetActive(false);
    child->Destroy();
  }
  // Destruction waits for the end of the frame, so the children are also detached here; otherwise
  // a refill in the same frame would stand beside the old rows.
  for (const auto& child : container->Children())
    if (!kept(child)) child->SetParent({});
}

void AnItemsPanel::PinToTop(const engine::Handle<engine::SceneObject>& itemsContainer) {
  if (!itemsContainer || !itemsContainer->IsRect()) return;
  auto& rect = itemsContainer->Transform();
  const float height = rect.SizeDelta().y;
  // Both anchors lie on the parent's top edge, from left to right, so a width delta of 0 means the
  // parent's full width, while the height is carried over.
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, height});
}

void AnItemsPanel::AddEmptySpriteToViewport(const engine::Handle<engine::SceneObject>& itemsContainer) {
  auto parent = itemsContainer->Parent();
  if (!parent) return;
  bool scrolled = parent->GetComponent<engine::ui::ScrollView>() ||
                  (parent->Parent() && parent->Parent()->GetComponent<engine::ui::ScrollView>());
  if (!scrolled || parent->GetComponent<engine::ui::Graphic>()) return;
  parent->AddComponent<EmptyGraphic>();
}

}  // namespace orbisk
