/*
 * Answers a list's calls through the functions given to Init, and falls back to 0 where the count
 * or type function is unset.
 */
#include "ui/lists/infinite_scroll_filler.h"

#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "ui/lists/infinite_scroll.h"

namespace orbisk {

void InfiniteScrollFiller::Describe(engine::Members<InfiniteScrollFiller>& members) {
  members.Field("_infiniteScroll", &InfiniteScrollFiller::_infiniteScroll);
}

engine::Handle<engine::SceneObject> InfiniteScrollFiller::GetListItem(int index, int itemType,
                                                                      const engine::Handle<engine::SceneObject>& view) {
  // Unlike the count and type, a view has no fallback here, so a missing function throws.
  if (!_getListItem) throw InvalidOperationError(LogName() + " was not given its functions");
  return _getListItem(index, itemType, view);
}

int InfiniteScrollFiller::GetItemCount() { return _getItemCount ? _getItemCount() : 0; }

// Without a type function each item has type 0, so their views share one pool.
int InfiniteScrollFiller::GetItemType(int index) { return _getItemType ? _getItemType(index) : 0; }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::InfiniteScrollFiller)
