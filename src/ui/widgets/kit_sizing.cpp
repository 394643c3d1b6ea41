#include "ui/widgets/kit_sizing.h"

#include <algorithm>

#include "engine/scene/scene_object_helpers.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "ui/theme/theme.h"

namespace orbisk::kit {
namespace {

engine::ui::LayoutElement* ElementOf(const engine::Component& self) {
  return self.GetComponent<engine::ui::LayoutElement>().Get();
}
engine::ui::LayoutElement& Element(engine::Component& self) {
  return *engine::GetOrAddComponent<engine::ui::LayoutElement>(self.Object());
}

}  // namespace

float Sizing::Width(const engine::Component& self) {
  auto* element = ElementOf(self);
  return element ? element->PreferredWidth() : -1;
}
float Sizing::Height(const engine::Component& self) {
  auto* element = ElementOf(self);
  return element ? element->PreferredHeight() : -1;
}
float Sizing::Flex(const engine::Component& self) {
  auto* element = ElementOf(self);
  return element ? std::max(element->FlexibleWidth(), element->FlexibleHeight()) : -1;
}
bool Sizing::Stretched(const engine::Component& self) {
  auto* element = ElementOf(self);
  return element && element->IgnoreLayout();
}

// A fixed size is also the least: a row short of room squeezes the flexible parts, never a button or an icon.
// Outside a layout (and along an axis its anchors do not stretch) the size is the rectangle's own too.
static void OwnSize(engine::Component& self, int axis, float size) {
  if (!self.Object().IsRect() || size < 0) return;
  auto& transform = self.Transform();
  if ((axis == 0 ? transform.AnchorMin().x != transform.AnchorMax().x
                 : transform.AnchorMin().y != transform.AnchorMax().y))
    return;
  Vector2 delta = transform.SizeDelta();
  (axis == 0 ? delta.x : delta.y) = size;
  transform.SetSizeDelta(delta);
}

void Sizing::SetWidth(engine::Component& self, float width) {
  Element(self).SetPreferredWidth(width);
  Element(self).SetMinWidth(width);
  OwnSize(self, 0, width);
}
void Sizing::SetHeight(engine::Component& self, float height) {
  Element(self).SetPreferredHeight(height);
  Element(self).SetMinHeight(height);
  OwnSize(self, 1, height);
}
// Along its parent's axis only: a flexible height in a row would also make the row's column hand it spare room.
void Sizing::SetFlex(engine::Component& self, float flex) {
  auto parent = self.Object().Parent();
  auto stack =
      parent ? parent->GetComponent<engine::ui::LinearLayoutGroup>() : engine::Handle<engine::ui::LinearLayoutGroup>();
  if (stack && stack->Vertical()) {
    Element(self).SetFlexibleHeight(flex);
  } else {
    Element(self).SetFlexibleWidth(flex);
  }
}

void Sizing::SetStretch(engine::Component& self, bool stretch) {
  Element(self).SetIgnoreLayout(stretch);
  if (!stretch || !self.Object().IsRect()) return;
  auto& transform = self.Transform();
  transform.SetAnchors({0, 0}, {1, 1});
  transform.SetPivot({0.5f, 0.5f});
  transform.SetAnchoredPosition({0, 0});
  transform.SetSizeDelta({0, 0});
}

void Sizing::SetInset(engine::Component& self, const std::string& gap) {
  float inset = Theme::Gap(gap);
  SetStretch(self, true);
  self.Transform().SetSizeDelta({-2 * inset, -2 * inset});
}

void Sizing::SetBelow(engine::Component& self, float top) {
  SetStretch(self, true);
  self.Transform().SetSizeDelta({0, -top});
  self.Transform().SetAnchoredPosition({0, -top / 2});
}

}  // namespace orbisk::kit
