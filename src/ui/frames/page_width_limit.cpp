/*
 * Narrows the object through a negative size delta equal to its parent's excess width.
 */
#include "ui/frames/page_width_limit.h"

#include <algorithm>

#include "engine/templates/component_members.h"

namespace orbisk {

void PageWidthLimit::Describe(engine::Members<PageWidthLimit>& members) {
  members.Property("maxWidth", &PageWidthLimit::maxWidth);
}

void PageWidthLimit::Apply() {
  auto& rect = Object().Transform();
  auto parent = Object().Parent();
  if (!rect.IsRect() || !parent || !parent->IsRect()) return;
  // For a stretched layer, a parent 3200 wide with maxWidth 2000 gives a delta of -1200; a parent
  // 1500 wide gives 0. A negative maxWidth counts as 0.
  float excess = std::max(parent->Transform().LocalRect().width - std::max(maxWidth, 0.f), 0.f);
  auto delta = rect.SizeDelta();
  if (delta.x != -excess) rect.SetSizeDelta({-excess, delta.y});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PageWidthLimit)
