// BookmarkPopupInfo: in the popups of a tapped map cell, whether the cell carries one of the player's markers and
// in which colour; its button opens the marker popup of the cell. It reads the marker when it is enabled, and again
// when another cell is selected while it stays shown (the popup frame that holds it is shared by every popup).
#pragma once

#include <optional>

#include "core/ref.h"
#include "state/map/map_bookmark_manager.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BookmarkPopupInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BookmarkPopupInfo>& members);

  // Orange stands for a cell without a marker.
  KingdomMarkerType Type() const noexcept { return _marker ? _marker->Index : KingdomMarkerType::Orange; }
  bool IsLandmarkExist() const noexcept { return static_cast<bool>(_marker); }

  void OpenMarkerInfo();

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Read();

  Ref<Bookmark> _marker;
  std::optional<MapPoint> _readCell;
};

}  // namespace orbisk
