// PlaceComponent: one building plate of the city. Its PlaceID is the id of the city cell it shows. A tap on an open
// plate highlights it and, a second later, opens the construction list for it, unless a window opened meanwhile.
//
// The place's object carries a CityCollider (the tap target) and, as its first child, the highlight shown while
// the tap is pending. It reaches the game through the CityRoot above it.
#pragma once

#include <optional>

#include "assets/audio/audio_item_prop.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"

namespace orbisk {

class CityCollider;
class CitySprite;

enum class PlaceState { Open = 0, Closed = 1, Locked = 2, Taken = 3 };
ORBISK_ENUM_NAMES(PlaceState, Open, Closed, Locked, Taken)
enum class PlaceType { InTown = 0, OutTown = 1 };
ORBISK_ENUM_NAMES(PlaceType, InTown, OutTown)

class PlaceComponent : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<PlaceComponent>& members);

  // Taps closer together than this, in game seconds, count once; the plate action follows after the delay.
  static constexpr double kTapInterval = 1.5;
  static constexpr double kActionDelay = 1.0;

  assets::AudioItemProp _clickItem;
  // EmptyBuilding lets any building of the place's slot stand here; another type reserves the place for it.
  BuildingType _exactBuilding = BuildingType::EmptyBuilding;
  PlaceState placeState = PlaceState::Open;
  PlaceType placeType = PlaceType::InTown;
  int PlaceID = 0;
  engine::Handle<CitySprite> spotComponent;

  BuildingType ExactBuilding() const { return _exactBuilding; }
  // Whether a building type may stand here by its descriptor's slot.
  bool Fits(BuildingType type, BuildingSlotKind slot) const;
  BuildingCellState State() const { return _state; }
  void SetState(BuildingCellState state) { _state = state; }
  engine::Handle<CitySprite> Spot() const { return spotComponent; }
  // The enabled flag of the place's tap target.
  bool Collider() const;
  void SetCollider(bool enabled);
  bool IsHighlighted() const;

  void OnPointerClick(engine::PointerEvent& event) override;

 private:
  engine::Routine PlateAction();
  void SetHighlight(bool shown);

  std::optional<double> _lastTime;
  BuildingCellState _state = BuildingCellState::EmptyCell;
};

}  // namespace orbisk
