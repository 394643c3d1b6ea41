// KingdomLocationWidget: a map cell shown as an underlined link, "X: 12, Y: 700". A click on its characters asks
// whether to go there (the go-to-coordinates confirmation), whose yes closes every screen and shows the kingdom map
// at the cell. Screens bind a location to it: <KingdomLocationWidget KingdomLocation="{Location}"/>.
#pragma once

#include "core/ref.h"
#include "engine/input/event_handlers.h"
#include "protocol/messages.h"
#include "ui/widgets/panel.h"

namespace orbisk {

namespace engine::ui {
class Image;
}

class KingdomLocationWidget : public Label, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<KingdomLocationWidget>& members);
  // A link takes the taps on it.
  KingdomLocationWidget() { raycastTarget = true; }

  const Ref<KingdomLocation>& KingdomLocation() const noexcept { return _location; }
  // Shows the cell; none shows the empty text and no underline.
  void SetKingdomLocation(Ref<orbisk::KingdomLocation> location);

  // The character under a point of the text's box (canvas units from its lower left), or −1.
  int GetIndexOfClick(Vector2 localClickPos);
  // Closes every screen and shows the map at the cell, without asking.
  void GoToCoordinates();
  // Asks whether to go to the cell; a yes closes every screen and shows the map there. Nothing without a cell.
  static void Open(const Ref<orbisk::KingdomLocation>& location);

  void OnPointerClick(engine::PointerEvent& event) override;
  const engine::Handle<engine::SceneObject>& Underline() const noexcept { return lineSceneObject; }

 protected:
  void OnUpdate() override;

 private:
  Ref<orbisk::KingdomLocation> _location;
  engine::Handle<engine::SceneObject> lineSceneObject;
  engine::Handle<engine::ui::Image> lineImage;
};

}  // namespace orbisk
