/*
 * Shows a map location as a label's text, draws an underline below it and opens the map from it.
 * Each update fits the underline to the current text layout, and a tap is tested against the glyph
 * boxes of that same layout. A tap on a glyph goes through Open and its confirmation popup, while
 * GoToCoordinates opens the map at once.
 */
#include "ui/widgets/game/kingdom_location_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "model/map/kingdom_location_ex.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void KingdomLocationWidget::Describe(engine::Members<KingdomLocationWidget>& members) {
  members.Base<Label>()
      .Property("KingdomLocation", &KingdomLocationWidget::KingdomLocation, &KingdomLocationWidget::SetKingdomLocation)
      .Action("GoToCoordinates", &KingdomLocationWidget::GoToCoordinates);
}

void KingdomLocationWidget::SetKingdomLocation(Ref<orbisk::KingdomLocation> location) {
  _location = std::move(location);
  // Reads the member, because the parameter has been moved from by now.
  SetText(KingdomLocationEx::ToShortString(_location));
}

void KingdomLocationWidget::OnUpdate() {
  if (!lineSceneObject) {
    lineSceneObject = engine::SceneObject::CreateRect("Underline", ObjectHandle());
    lineImage = lineSceneObject->AddComponent<engine::ui::Image>();
    // Keeps the underline from catching taps meant for the text.
    lineImage->raycastTarget = false;
  }
  if (!lineImage) return;
  lineImage->SetColor(GetColor());
  // The layout's positions run from the lower left of the text's box.
  lineSceneObject->Transform().SetAnchors({0, 0}, {0, 0});
  lineSceneObject->Transform().SetPivot({0.5f, 1});
  const auto layout = CurrentLayout();
  const auto& glyphs = layout ? layout->Glyphs() : std::vector<engine::GlyphBox>{};
  // An empty glyph list must end the update here, since front and back below need at least one
  // glyph.
  const bool shown = _location && !GetText().empty() && !glyphs.empty() && layout->LineCount() > 0;
  lineSceneObject->SetActive(shown);
  if (!shown) return;
  // The first line, from the first character to the end of the text, just below it.
  const auto& first = glyphs.front().box;
  const float x0 = first.x, xn = glyphs.back().box.x + glyphs.back().box.width;
  const float h = first.height;
  // The pivot is the line's top centre, so it hangs down from the glyph's lower edge. With the
  // first glyph at x 10 and 30 high, and the last ending at 100, the line is centred on 55, 90
  // wide and 3 thick; thickness never falls below 2.
  lineSceneObject->Transform().SetAnchoredPosition({(x0 + xn) / 2, first.y});
  lineSceneObject->Transform().SetSizeDelta({std::abs(xn - x0), std::max(2.0f, h / 10)});
}

int KingdomLocationWidget::GetIndexOfClick(Vector2 localClickPos) {
  const auto layout = CurrentLayout();
  if (!layout) return -1;
  for (const auto& glyph : layout->Glyphs()) {
    const auto& box = glyph.box;
    // Edges count as inside, so on an edge shared by two glyphs the earlier one wins.
    if (box.x <= localClickPos.x && localClickPos.x <= box.x + box.width && box.y <= localClickPos.y &&
        localClickPos.y <= box.y + box.height)
      return glyph.index;
  }
  return -1;
}

void KingdomLocationWidget::OnPointerClick(engine::PointerEvent& event) {
  auto canvas = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  if (!canvas || !_location) return;
  // Taking off the box's lower left corner gives the coordinates the glyph boxes use: a tap at
  // (210, 55) on a box starting at (200, 50) becomes (10, 5).
  const Vector2 point = canvas->ScreenToCanvas(event.position) - CanvasRect().Min();
  if (GetIndexOfClick(point) >= 0) Open(_location);
}

void KingdomLocationWidget::GoToCoordinates() {
  if (_location) WidgetServices::OpenMap(_location);
}

void KingdomLocationWidget::Open(const Ref<orbisk::KingdomLocation>& location) {
  if (!location) return;
  // The callback holds its own reference to the location, so a confirmation still leads to the
  // place tapped after the label is given another.
  WidgetServices::OpenPopup(PopupId::GoToCoordinatesConfirmPopup,
                            GoToCoordinatesConfirmData{.location = location, .successCallback = [location] {
                                                         WidgetServices::OpenMap(location);
                                                       }});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KingdomLocationWidget)
