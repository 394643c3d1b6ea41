// BookmarkPopupInfo: on the popup frame's marker button, whether the map cell selected now carries one of the
// player's markers and in which colour; its button opens the marker popup of the cell. It reads the marker when it
// is enabled, and again when another cell is selected while it stays shown (the frame is shared by every popup).
// The map's screens install where the selected cell and its marker come from; until then it shows none.
#pragma once

#include <functional>
#include <optional>

#include "gamedata/geometry/map_point.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BookmarkPopupInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BookmarkPopupInfo>& members);

  // The selected cell, and the colour of the player's marker on it (none without a marker).
  struct SelectedCell {
    MapPoint cell;
    std::optional<KingdomMarkerType> marker;
  };
  using Source = std::function<std::optional<SelectedCell>()>;
  static void UseSource(Source source);

  // Orange stands for a cell without a marker.
  KingdomMarkerType Type() const noexcept { return _marker.value_or(KingdomMarkerType::Orange); }
  bool IsLandmarkExist() const noexcept { return _marker.has_value(); }

  void OpenMarkerInfo();

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Read();

  std::optional<KingdomMarkerType> _marker;
  std::optional<MapPoint> _readCell;
};

}  // namespace orbisk
