// MarkerTypeItem: one colour of the map markers, as a toggle: a filter of the markers list or a choice of the
// marker popup. Writing a new selected state tells the listeners (type, state) and rebinds "Selected".
#pragma once

#include <array>

#include <functional>

#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

// The five marker colours, in the order the screens show them.
inline constexpr std::array<KingdomMarkerType, 5> kMarkerTypes = {KingdomMarkerType::Red, KingdomMarkerType::Green,
                                                                  KingdomMarkerType::Purple, KingdomMarkerType::Orange,
                                                                  KingdomMarkerType::Blue};

class MarkerTypeItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<MarkerTypeItem>& members);

  MarkerTypeItem() = default;
  // A copy has no listeners.
  MarkerTypeItem(const MarkerTypeItem& other)
      : BindableBehaviour(other), _selected(other._selected), _type(other._type) {}

  void Init(KingdomMarkerType type);

  KingdomMarkerType Type() const noexcept { return _type; }
  void SetType(KingdomMarkerType type) noexcept { _type = type; }
  bool Selected() const noexcept { return _selected; }
  void SetSelected(bool value);
  // The player's tap on the toggle.
  void Toggle() { SetSelected(!_selected); }

  // The one listener of the toggle, set by the screen that made it; empty stops the telling.
  std::function<void(KingdomMarkerType, bool)> StateChanged;

 private:
  bool _selected = false;
  KingdomMarkerType _type = KingdomMarkerType::Red;
};

}  // namespace orbisk
