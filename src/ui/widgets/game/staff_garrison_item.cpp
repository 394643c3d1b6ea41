/*
 * Shows one march and its destination as a row, in two stages. Init displays what the march itself
 * tells and asks the map for the destination cell; OnCell adds the cell's name, level and picture
 * when the answer comes. Until then the getters that need the cell return empty values. A row can
 * be given another march while a request is under way, so each answer is matched to the march it
 * was asked for. The troop count arrives separately through SetUnitsQuantity, and Init leaves it
 * alone.
 */
#include "ui/widgets/game/staff_garrison_item.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/map/kingdom_location_ex.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/player_state.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = StaffGarrisonItem;

void Self::Describe(engine::Members<Self>& members) {
  // Init serves as the setter of March, so assigning the property runs the whole set-up, including
  // the map request.
  members.Field("_timer", &Self::_timer)
      .Property("March", &Self::March, &Self::Init)
      .ForCode()
      .Property(
          "UnitsQuantity", [](const Self& self) { return static_cast<std::int64_t>(self.UnitsQuantity()); },
          [](Self& self, const std::int64_t& quantity) {
            // A negative count is raised to 0 before the cast, which would otherwise turn -1 into
            // 18446744073709551615.
            self.SetUnitsQuantity(static_cast<std::uint64_t>(std::max<std::int64_t>(quantity, 0)));
          })
      .ForCode()
      .Property("TroopsQuantity", &Self::TroopsQuantity)
      .Property("HasTimer", &Self::HasTimer)
      .Property("LocationType", &Self::LocationType)
      .Property("InfoText", &Self::InfoText)
      .ForCode()
      .Property("LocationCoordinates", &Self::LocationCoordinates)
      .Property("LocationImage", &Self::LocationImage)
      .Property("MapObjectLevel", &Self::MapObjectLevel)
      .Property("CellObjectType", &Self::CellObjectType)
      .ForCode()
      .Action("OpenDetailInfo", &Self::OpenDetailInfo)
      .Action("GoToLocation", &Self::GoToLocation);
}

void Self::Init(const Ref<MarchInfo>& march) {
  _march = march;
  // Dropped before the request, so that the former destination is not shown for the new march
  // while the answer is pending.
  _cell = nullptr;
  if (_march && _march->DestinationLocation && Game::HasState()) {
    // The id is captured by the callback because _march may point to another march when the answer
    // arrives. Existence() ties the callback to this widget, whose members it uses.
    const Ref<MarchId> askedFor = _march->MarchId;
    try {
      Game::State()
          .MapManager()
          .Context()
          .CurrentKingdom()
          .Request()
          .RequestCell(*_march->DestinationLocation)
          ->Then(Existence(), [this, askedFor](const Ref<KingdomCellObjectRpc>& cell) { OnCell(askedFor, cell); });
    } catch (const InvalidOperationError&) {
      // No connection: the row shows the march without its destination's details.
    }
  }
  // HasTimer has checked the march, its timer info and the timer's id, so the dereferences below
  // need no tests of their own.
  if (_timer && HasTimer()) {
    _timer->Initialize(*_march->TimerInfo->Id);
    // A gathering march's timer is a march's: the row says what the troops do there.
    if (static_cast<MarchState>(_march->MarchState) == MarchState::Gathering) _timer->NameActivity(InfoText());
  }
  MakeBindReadyAndRebindAll();
}

void Self::OnCell(const Ref<MarchId>& askedFor, const Ref<KingdomCellObjectRpc>& cell) {
  const Ref<MarchId> shown = _march ? _march->MarchId : nullptr;
  // Ids are compared by value, not by pointer. Two absent ids match, but one absent and one
  // present do not. If the row moved from march A to march B, a late answer for A is dropped here
  // and B's details stay.
  const bool same = (!askedFor && !shown) || (askedFor && shown && *askedFor == *shown);
  if (!same) return;
  _cell = cell;
  RebindAll();
}

void Self::SetUnitsQuantity(std::uint64_t quantity) {
  _troopsQuantity = quantity;
  RaisePropertyChanged("TroopsQuantity");
}

// A timer on the march is not enough: it counts just while the troops gather or besiege a
// satellite city, so a reinforcing march shows none.
bool Self::HasTimer() const {
  if (!_march || !_march->TimerInfo || !_march->TimerInfo->Id) return false;
  const auto state = static_cast<MarchState>(_march->MarchState);
  return state == MarchState::Gathering || state == MarchState::SiegingSatelliteCity;
}

std::string Self::TroopsQuantity() const {
  return Format(LocalizationTerms::Get("TroopsQuantity"), DataFormatEx::ToCommaString(_troopsQuantity));
}

// Empty until the cell has arrived, and also without game data, which the name lookup needs.
std::string Self::LocationType() const {
  if (!_cell || !Game::HasData()) return {};
  return KingdomCellObjectClientEx::GetName(Game::Data(), _cell.Get());
}

std::string Self::InfoText() const { return LocalizationTerms::Get("ResourceLocationYielding"); }

// Taken from the march and not from the cell, so the coordinates appear at once, even if the map
// request fails.
std::string Self::LocationCoordinates() const {
  return _march ? KingdomLocationEx::ToTagString(_march->DestinationLocation) : std::string();
}

IconPreloader::Sprite Self::LocationImage() const {
  // A reinforcing march shows the avatar of the player at the destination, which needs no cell. If
  // that player's info is missing, the cell's icon is used as for other marches.
  if (_march && static_cast<MarchState>(_march->MarchState) == MarchState::Reinforcing && _march->DestinationInfo &&
      _march->DestinationInfo->UserInfo) {
    return WidgetServices::Icons().LoadAvatar(*_march->DestinationInfo->UserInfo, false);
  }
  if (!_cell) return nullptr;
  return KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), _cell.Get());
}

std::string Self::MapObjectLevel() const { return _cell ? std::to_string(_cell->ObjectLevel) : std::string(); }

KingdomCellObjectType Self::CellObjectType() const {
  // An unknown cell is reported as EmptyKingdomCell, so this value alone does not prove that the
  // destination is empty.
  return _cell ? static_cast<KingdomCellObjectType>(_cell->ObjectType) : KingdomCellObjectType::EmptyKingdomCell;
}

void Self::OpenDetailInfo() {
  // The window receives the march reference itself as its argument, so it needs no lookup by id.
  if (_march) WidgetServices::OpenTab(WindowId::MarchInfo, 0, _march);
}

// The map moves to the destination once the player confirms it.
void Self::GoToLocation() {
  if (_march && _march->DestinationLocation) KingdomLocationWidget::Open(_march->DestinationLocation);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::StaffGarrisonItem)
