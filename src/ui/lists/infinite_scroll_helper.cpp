/*
 * Marks the list for refresh when this object's size across the scroll direction changes; Setup
 * must come first, since resizes are ignored until a list is set.
 */
#include "ui/lists/infinite_scroll_helper.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

void InfiniteScrollHelper::Describe(engine::Members<InfiniteScrollHelper>& members) {
  members.Property("scrollDirection", &InfiniteScrollHelper::scrollDirection);
}

void InfiniteScrollHelper::Setup(InfiniteScroll& list) {
  _list = engine::HandleOf(list);
  SetScrollDirection(list.ScrollDir());
}

void InfiniteScrollHelper::SetScrollDirection(ScrollDirection direction) {
  if (!_list) {
    Log::Error("InfiniteScrollHelper " + LogName() + " has no list set", this);
    return;
  }
  scrollDirection = direction;
  // Measured after the direction is stored, because GetSize picks its axis from it.
  _lastSize = GetSize();
}

float InfiniteScrollHelper::GetSize() const {
  if (!Object().IsRect()) return 0;
  Vector2 size = Transform().Size();
  // A vertical list 300 wide and 800 high gives 300, so a change of height alone marks nothing.
  return scrollDirection == ScrollDirection::Vertical ? size.x : size.y;
}

void InfiniteScrollHelper::OnResized() {
  if (!_list) return;
  float size = GetSize();
  if (size == _lastSize) return;
  _lastSize = size;
  _list->SetMarkForRefresh(true);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InfiniteScrollHelper)
