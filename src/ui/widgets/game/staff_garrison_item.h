// StaffGarrisonItem: one row of the staff's garrison list, a march of the player's that gathers, reinforces or
// besieges a satellite city: the destination's picture, name, level and coordinates, the troops in the march (set
// by the list), and the march's timer while it gathers or besieges. The destination is asked of the map at each
// set-up; a reply that comes for a march the row no longer shows is dropped.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class TimerWidget;

class StaffGarrisonItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<StaffGarrisonItem>& members);

  StaffGarrisonItem() = default;
  StaffGarrisonItem(const StaffGarrisonItem& other) : BindableBehaviour(other), _timer(other._timer) {}

  engine::Handle<TimerWidget> _timer;

  void Init(const Ref<MarchInfo>& march);
  void OpenDetailInfo();
  void GoToLocation();

  const Ref<MarchInfo>& March() const noexcept { return _march; }
  std::uint64_t UnitsQuantity() const noexcept { return _troopsQuantity; }
  void SetUnitsQuantity(std::uint64_t quantity);
  std::string TroopsQuantity() const;
  // The march runs a timer the row shows: while it gathers or besieges.
  bool HasTimer() const;
  std::string LocationType() const;
  std::string InfoText() const;
  std::string LocationCoordinates() const;
  IconPreloader::Sprite LocationImage() const;
  std::string MapObjectLevel() const;
  KingdomCellObjectType CellObjectType() const;
  // The destination as the map last told it; null until then.
  const Ref<KingdomCellObjectRpc>& Cell() const noexcept { return _cell; }
  // The map's reply for `location`, taken only while the row still shows the march it was asked for.
  void OnCell(const Ref<MarchId>& askedFor, const Ref<KingdomCellObjectRpc>& cell);

 private:
  Ref<MarchInfo> _march;
  Ref<KingdomCellObjectRpc> _cell;
  std::uint64_t _troopsQuantity = 0;
};

}  // namespace orbisk
