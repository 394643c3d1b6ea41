/*
 * Turns measured sizes and text layouts into the preferred width or height of a layout element.
 * The fitters and the child sizer fill empty handles through Own when created and then compute at
 * once; a missing handle or an object without a rectangle ends the work quietly. InputSizeFitter
 * looks up nothing itself and follows its input field's change event between enabling and
 * disabling.
 */
#include "ui/behaviours/layout_sizers.h"

#include <algorithm>
#include <cmath>

#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

using engine::ui::AspectMode;

// Fills the handle only when it is empty, so a reference set beforehand wins over the component on
// the same object. The callers still test the handle afterwards.
template <class T>
void Own(const engine::Component& self, engine::Handle<T>& field) {
  if (!field) field = self.GetComponent<T>();
}

}  // namespace

void LayoutElementFitter::Describe(engine::Members<LayoutElementFitter>& members) {
  members.Field("fitter", &LayoutElementFitter::fitter).Field("layout", &LayoutElementFitter::layout);
}

void LayoutElementFitter::OnCreated() {
  Own(*this, fitter);
  Own(*this, layout);
  Fit();
}

void LayoutElementFitter::Fit() {
  if (!Object().IsRect() || !layout || !fitter) return;
  float ratio = fitter->AspectRatio();
  Vector2 size = Transform().Size();
  // Only the side that follows from the other is written. With a ratio of 2 and a size of 300 by
  // 100, width control asks for a height of 150, height control for a width of 200.
  switch (fitter->Mode()) {
    case AspectMode::WidthControlsHeight:
    case AspectMode::FitInParent: layout->SetPreferredHeight(size.x / ratio); break;
    case AspectMode::HeightControlsWidth: layout->SetPreferredWidth(size.y * ratio); break;
    case AspectMode::None:
    case AspectMode::EnvelopeParent: break;
  }
}

void LayoutElementFitterByImage::Describe(engine::Members<LayoutElementFitterByImage>& members) {
  members.Property("mainDimension", &LayoutElementFitterByImage::mainDimension)
      .Field("layout", &LayoutElementFitterByImage::layout)
      .Field("image", &LayoutElementFitterByImage::image);
}

void LayoutElementFitterByImage::OnCreated() {
  Own(*this, layout);
  Own(*this, image);
  if (!Object().IsRect() || !layout || !image) return;
  Vector2 sprite = image->ShownSprite().size;
  // A sprite without height has no aspect; the element keeps its size rather than an infinite one.
  if (sprite.x <= 0 || sprite.y <= 0) return;
  float aspect = sprite.x / sprite.y;
  Vector2 size = Transform().Size();
  // mainDimension names the side that is kept. A 200 by 100 sprite has aspect 2, so an element 80
  // wide asks for a height of 40; with Height, one 80 high asks for a width of 160.
  if (mainDimension == Maindimension::Width) {
    layout->SetPreferredHeight(size.x / aspect);
  } else {
    layout->SetPreferredWidth(size.y * aspect);
  }
}

void LayoutElementResizeByChilds::Describe(engine::Members<LayoutElementResizeByChilds>& members) {
  members.Property("setWidth", &LayoutElementResizeByChilds::setWidth)
      .Property("setHeight", &LayoutElementResizeByChilds::setHeight)
      .Property("ignoreInactive", &LayoutElementResizeByChilds::ignoreInactive)
      .Field("layout", &LayoutElementResizeByChilds::layout)
      .Action("UpdateSize", &LayoutElementResizeByChilds::UpdateSize);
}

void LayoutElementResizeByChilds::OnCreated() {
  Own(*this, layout);
  UpdateSize();
}

// Takes the furthest reach over the counted children, starting from 0, so without such a child the
// preferred size becomes 0.
void LayoutElementResizeByChilds::UpdateSize() {
  if (!Object().IsRect() || !layout) return;
  float width = 0, height = 0;
  for (const auto& child : Object().Children()) {
    if ((ignoreInactive && !child->ActiveSelf()) || !child->IsRect()) continue;
    // How far the child reaches right of and below its anchor: its position is its pivot's, so a child placed by
    // its centre (as the stacks place theirs) reaches half its size past it, one pivoted at its top left its whole.
    Vector2 size = child->Transform().Size();
    Vector2 at = child->Transform().AnchoredPosition();
    Vector2 pivot = child->Transform().Pivot();
    // A child 100 wide at x 30 with pivot 0.5 reaches 30 + 50 = 80. One 40 high at y -60 with
    // pivot 1 reaches 40 + 60 = 100, since places below the anchor have a negative y.
    width = std::max(width, std::abs(at.x + size.x * (1 - pivot.x)));
    height = std::max(height, std::abs(size.y * pivot.y - at.y));
  }
  if (setWidth) layout->SetPreferredWidth(width);
  if (setHeight) layout->SetPreferredHeight(height);
}

void InputSizeFitter::Describe(engine::Members<InputSizeFitter>& members) {
  members.Field("target", &InputSizeFitter::target)
      .Field("inputText", &InputSizeFitter::inputText)
      .Field("inputField", &InputSizeFitter::inputField);
}

float InputSizeFitter::HeightFor(int lines, float fontSize, float lineSpacing) {
  // The font size loses its fraction before the product: 3 lines at size 20.7 with spacing 1 give
  // 3 * 20 + 40 = 100.
  int product = lines * static_cast<int>(fontSize);
  return static_cast<float>(product) / lineSpacing + 40;
}

void InputSizeFitter::OnEnabled() {
  if (!inputField) return;
  // The id is kept so that OnDisabled can remove this very listener. The new text is ignored,
  // because the height comes from the label's layout.
  _listener = inputField->onValueChanged.AddListener(Existence(), [this](const std::string&) { OnInputTextChanged(); });
}

void InputSizeFitter::OnDisabled() {
  if (inputField && _listener) inputField->onValueChanged.RemoveListener(_listener);
  // Zero stands for no listener, so disabling again removes nothing.
  _listener = 0;
}

void InputSizeFitter::OnInputTextChanged() {
  if (!target || !inputText) return;
  auto layout = inputText->CurrentLayout();
  if (!layout) return;
  target->SetPreferredHeight(HeightFor(layout->LineCount(), inputText->FontSize(), inputText->Style().lineSpacing));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LayoutElementFitter)
ORBISK_REGISTER_COMPONENT(orbisk::LayoutElementFitterByImage)
ORBISK_REGISTER_COMPONENT(orbisk::LayoutElementResizeByChilds)
ORBISK_REGISTER_COMPONENT(orbisk::InputSizeFitter)
