/*
 * Shows one march in a row and runs its buttons. Init stores the march, asks the server for the
 * cells at its two ends and for its army, and rebinds at once, so the row appears before the
 * replies do. A late reply is checked against the march on show by Shows, then fills its part and
 * refreshes the bindings. The getters work out their values from the stored march, cells and user
 * when read, and give empty values while those are absent. Recall goes through a confirmation that
 * no longer depends on the row.
 */
#include "ui/widgets/game/march_item.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "services/analytics/analytics.h"
#include "state/client_hero_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = MarchItem;

// Gives "12:700" for X 12 and Y 700, and an empty text for a null location, so DestinationLocation
// needs no check of its own.
std::string Coordinates(const Ref<KingdomLocation>& location) {
  return location ? std::to_string(location->X) + ":" + std::to_string(location->Y) : std::string();
}

// Looks up the current kingdom at the time of the call and gives null while there is no game
// state; callers must test the pointer.
MapRequestManager* Requests() {
  return Game::HasState() ? &Game::State().MapManager().Context().CurrentKingdom().Request() : nullptr;
}

// Null without game state, like Requests. Take it afresh at the point of use instead of keeping
// it.
MapUserMarchesManager* Marches() {
  return Game::HasState() ? &Game::State().MapManager().Context().UserMarches() : nullptr;
}

// Tells marches whose troops stay at a place from those on the move. DismissMarch picks the kind
// of recall by it.
bool StaysSomewhere(MarchState state) {
  return state == MarchState::Gathering || state == MarchState::Reinforcing ||
         state == MarchState::SiegingSatelliteCity;
}

}  // namespace

// The strings are the names bindings use, and FillTroops raises two of them by the same spelling,
// so a rename has to cover both. Two getters are bound under two names: DestinationName also as
// AllianceHallName, DestinationLocation also as LocationCoordinates.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsPanel>()
      .Field("_timer", &Self::_timer)
      .Field("_troopItemTemplate", &Self::_troopItemTemplate)
      .Property("InfoText", &Self::InfoText)
      .Property("MarchItemState", &Self::MarchItemState)
      .ForCode()
      .Property("Kind", &Self::Kind)
      .ForCode()
      .Property("MarchDestination", &Self::MarchDestination)
      .ForCode()
      .Property("DestinationName", &Self::DestinationName)
      .Property("AllianceHallName", &Self::DestinationName)
      .ForCode()
      .Property("DestinationCellLocation", &Self::DestinationCellLocation)
      .Property("DestinationLocation", &Self::DestinationLocation)
      .ForCode()
      .Property("LocationCoordinates", &Self::DestinationLocation)
      .ForCode()
      .Property("SourceLocationImage", &Self::SourceLocationImage)
      .Property("DestinationLocationImage", &Self::DestinationLocationImage)
      .Property("PlayerName", &Self::PlayerName)
      .Property("PlayerInfluence", &Self::PlayerInfluence)
      .Property("HasInfluence", &Self::HasInfluence)
      .Property("IsAllianceHallMarch", &Self::IsAllianceHallMarch)
      .ForCode()
      .Property("IsUserMarch", &Self::IsUserMarch)
      .ForCode()
      .Property("ShowRecallButton", &Self::ShowRecallButton)
      .Property("ShowSpeedUpButton", &Self::ShowSpeedUpButton)
      .Property("IsHeroInMarch", &Self::IsHeroInMarch)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("HeroIcon", &Self::HeroIcon)
      .Property("TroopsAmount", &Self::TroopsAmount)
      .Property("NoTroopsOnMarch", &Self::NoTroopsOnMarch)
      .ForCode()
      .Action("MoveToCellLocation", &Self::MoveToCellLocation)
      .Action("OpenDetailInfo", &Self::OpenDetailInfo)
      .Action("BoostMarch", &Self::BoostMarch)
      .Action("DismissMarch", &Self::DismissMarch)
      .Action("RecallMarch", &Self::RecallMarch)
      .ForCode();
}

// ---- Binding a march.

bool Self::Shows(const Ref<MarchId>& id) const { return _march && _march->MarchId && id && *_march->MarchId == *id; }

// May be called again on a live row, with fresh data for the same march, with another march, or
// with null to empty it.
void Self::Init(const Ref<MarchInfo>& march) {
  // Compares ids, not refs, so a new MarchInfo with the same id counts as the same march. It has
  // to run before _march is replaced, because Shows reads _march. A march without an id never
  // counts as the same.
  const bool sameMarch = _march && march && Shows(march->MarchId);
  _march = march;
  // For the same march the known cells stay, so its icons and names remain on show until the new
  // replies arrive. For another march they must go, or the row would show the old ends meanwhile.
  if (!sameMarch) {
    _sourceCell = nullptr;
    _destinationCell = nullptr;
    _isAllianceHallMarch = false;
  }
  // These two come with the march itself and are replaced on each call; either may be null.
  _userInfo = march && march->DestinationInfo ? march->DestinationInfo->UserInfo : nullptr;
  _hallInfo = march && march->DestinationInfo ? march->DestinationInfo->AllianceHallInfo : nullptr;
  // With no march there is nothing to request; the rebind lets the getters return their empty
  // values.
  if (!march) {
    MakeBindReadyAndRebindAll();
    return;
  }
  const auto id = march->MarchId;
  // The callbacks hold this handle and the id by value. The handle tells whether the row still
  // exists, the id whether it still shows the march that was asked about.
  auto self = engine::HandleOf(*this);
  if (auto* requests = Requests()) {
    if (march->SourceLocation) {
      requests->RequestCell(*march->SourceLocation)
          ->Then(Existence(), [self, id](const Ref<KingdomCellObjectRpc>& cell) {
            if (!self || !self->Shows(id)) return;
            self->_sourceCell = cell;
            self->RebindAll();
          });
    }
    if (march->DestinationLocation) {
      requests->RequestCell(*march->DestinationLocation)
          ->Then(Existence(), [self, id](const Ref<KingdomCellObjectRpc>& cell) {
            if (!self || !self->Shows(id)) return;
            self->_destinationCell = cell;
            // The destination cell is what reveals an alliance hall, so Kind can change to
            // AllianceHall when this reply arrives. A null cell counts as no hall.
            self->_isAllianceHallMarch = cell && cell->AllianceHallId;
            self->RebindAll();
          });
    }
  }
  // The state travels as a plain number. Reinforcing is left out of the timed states, so such a
  // march does not start the timer here.
  const auto state = static_cast<MarchState>(march->MarchState);
  const bool timed = state == MarchState::MovingForward || state == MarchState::MovingBackward ||
                     state == MarchState::Gathering || state == MarchState::SiegingSatelliteCity;
  if (_timer && timed && march->TimerInfo && march->TimerInfo->Id) {
    _timer->Initialize(*march->TimerInfo->Id);
    // The timer is inverted for the way back alone; passing false for the other states undoes the
    // setting of an earlier march.
    _timer->SetInverse(state == MarchState::MovingBackward);
  }
  // The army is asked for only where the row has both a template and a container for troops; a row
  // laid out without them saves the request.
  if (_troopItemTemplate && _itemsContainer && id) {
    if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
      rpc->GetArmyStateInMarch(id)->Then(Existence(), [self, id](const Ref<MarchArmyResponse>& reply) {
        if (self && self->Shows(id)) self->FillTroops(reply);
      });
    }
  }
  // Does not wait for the requests above; their replies refresh the row again.
  MakeBindReadyAndRebindAll();
}

// A missing or failed reply, or one without an army, leaves the troops on show as they are.
void Self::FillTroops(const Ref<MarchArmyResponse>& reply) {
  if (!reply || !reply->Result || !reply->Result->Result || !reply->ArmyState) return;
  // Summed in 64 bits, with null entries counted as 0: 300, null and 200 give 500.
  std::int64_t total = 0;
  for (const auto& troop : reply->ArmyState->Troops) total += troop ? static_cast<std::int64_t>(troop->Amount) : 0;
  if (total == _troopsAmount) return;
  _troopsAmount = total;
  // Null entries are dropped here because the row initializer below dereferences its troop.
  std::vector<Ref<Troop>> troops;
  for (const auto& troop : reply->ArmyState->Troops) {
    if (troop) troops.push_back(troop);
  }
  ResetItems<TroopItem, Ref<Troop>>(_itemsContainer, _troopItemTemplate, troops,
                                    [](TroopItem& row, const Ref<Troop>& troop) { row.Initialize(*troop, true); });
  // The troop count feeds just these two properties, so they are raised by name instead of
  // rebinding the whole row.
  RaisePropertyChanged("TroopsAmount");
  RaisePropertyChanged("NoTroopsOnMarch");
}

// The total is reset together with the rows. If it stayed at 500, a later reply of 500 would look
// unchanged to FillTroops and the emptied container would not be refilled.
void Self::ClearTroopsContainer() {
  if (_itemsContainer) ClearContainer(_itemsContainer);
  _troopsAmount = 0;
}

// ---- What the row shows.

MarchState Self::MarchItemState() const {
  return _march ? static_cast<MarchState>(_march->MarchState) : MarchState::Undefined;
}

std::string Self::InfoText() const {
  switch (MarchItemState()) {
    case MarchState::MovingForward: return LocalizationTerms::Get("MarchStateMovingForward");
    case MarchState::MovingBackward: return LocalizationTerms::Get("MarchStateMovingBackward");
    case MarchState::Gathering: return LocalizationTerms::Get("MarchStateGathering");
    case MarchState::Reinforcing: return LocalizationTerms::Get("MarchStateReinforcing");
    case MarchState::SiegingSatelliteCity: return LocalizationTerms::Get("Satellite_Capturing");
    default: return {};
  }
}

// A hall outranks a player: a march that has both a user and a hall cell is AllianceHall. Until
// the destination cell arrives the same march reads as Player.
MarchItemMarchKind Self::Kind() const {
  if (_isAllianceHallMarch) return MarchItemMarchKind::AllianceHall;
  return _userInfo ? MarchItemMarchKind::Player : MarchItemMarchKind::Common;
}

// Stays empty until the destination cell has arrived, whereas DestinationName below can ask for a
// name without it.
std::string Self::MarchDestination() const {
  if (!_destinationCell || !Game::HasData()) return {};
  return KingdomCellObjectClientEx::GetName(Game::Data(), _destinationCell.Get(), _hallInfo);
}

// Passes a null cell on while the reply is pending, leaving GetName with the hall info that came
// with the march.
std::string Self::DestinationName() const {
  if (!Game::HasData()) return {};
  return KingdomCellObjectClientEx::GetName(Game::Data(), _destinationCell ? _destinationCell.Get() : nullptr,
                                            _hallInfo);
}

// Reads "X:12, Y:700". The position comes from the march, not from the cell, so it is there from
// the first rebind.
std::string Self::DestinationCellLocation() const {
  if (!_march || !_march->DestinationLocation) return {};
  return "X:" + std::to_string(_march->DestinationLocation->X) +
         ", Y:" + std::to_string(_march->DestinationLocation->Y);
}

std::string Self::DestinationLocation() const { return _march ? Coordinates(_march->DestinationLocation) : ""; }

IconPreloader::Sprite Self::SourceLocationImage() const {
  return _sourceCell ? KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), _sourceCell.Get())
                     : IconPreloader::Sprite{};
}

// Reinforcements headed for a known player show that player's avatar, which needs no cell reply.
// Other marches show the icon of the destination cell, or an empty sprite until it is known.
IconPreloader::Sprite Self::DestinationLocationImage() const {
  if (MarchItemState() == MarchState::Reinforcing && _userInfo) {
    return WidgetServices::Icons().LoadAvatar(*_userInfo, false);
  }
  return _destinationCell ? KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), _destinationCell.Get())
                          : IconPreloader::Sprite{};
}

std::string Self::PlayerName() const { return _userInfo ? _userInfo->UserName.Value() : std::string(); }

std::string Self::PlayerInfluence() const {
  return _userInfo ? DataFormatEx::ToCommaString(_userInfo->Influence) : std::string();
}

// A march is the player's own when its id is found among the player's marches, so the answer can
// change while the row stays bound to the same march.
bool Self::IsUserMarch() const {
  auto* marches = Marches();
  return _march && marches && marches->GetMarchInfo(_march->MarchId);
}

// IsUserMarch comes first because it also proves _march is set, which the read of MarchKind relies
// on. Marches already heading back and those joined to an attack offer no recall.
bool Self::ShowRecallButton() const {
  return IsUserMarch() && MarchItemState() != MarchState::MovingBackward &&
         _march->MarchKind != static_cast<std::int32_t>(MarchKind::JoinAttackMarch);
}

// Differs from the recall rule: a march on its way back can still be sped up, one that gathers or
// sieges cannot.
bool Self::ShowSpeedUpButton() const {
  const auto state = MarchItemState();
  return IsUserMarch() && state != MarchState::Gathering && state != MarchState::SiegingSatelliteCity;
}

// Compares the id values behind the refs, since the hero's data and the march may hold separate id
// objects.
bool Self::IsHeroInMarch() const {
  if (!_march || !_march->MarchId || !_march->MarchId->Id || !Game::HasState()) return false;
  const auto& hero = Game::State().Hero();
  if (!hero.InMarch()) return false;
  const auto& marching = hero.HeroInfo()->InMarch;
  return marching && marching->Id && *marching->Id == *_march->MarchId->Id;
}

// Reads the player's own hero whatever march the row shows; IsHeroInMarch tells whether that hero
// belongs to this march.
std::string Self::HeroLevel() const {
  return Game::HasState() && Game::State().Hero().HeroInfo() ? std::to_string(Game::State().Hero().HeroInfo()->Level)
                                                             : std::string();
}

IconPreloader::Sprite Self::HeroIcon() const {
  if (!Game::HasState() || !Game::State().Hero().HeroInfo()) return {};
  return WidgetServices::Icons().LoadHeroAvatar(*Game::State().Hero().HeroInfo());
}

std::string Self::TroopsAmount() const { return DataFormatEx::ToCommaString(_troopsAmount); }

// ---- Buttons.

void Self::MoveToCellLocation() {
  // Open asks for confirmation before it closes the screens and moves the map.
  if (_march && _march->DestinationLocation) KingdomLocationWidget::Open(_march->DestinationLocation);
}

void Self::OpenDetailInfo() { OpenMarchInfo(_march); }

void Self::BoostMarch() {
  if (!_march || !_march->MarchId) return;
  OpenItemShop(*_march->MarchId);
  Analytics::LogOpenShop("PurchaseShopItems", "ResourceItemWidget");
}

// Troops that stay somewhere are recalled through the plain yes/no question; for the other states
// the recall window opens for this march id.
void Self::DismissMarch() {
  if (!_march || !_march->MarchId) return;
  if (StaysSomewhere(MarchItemState())) {
    RecallMarch();
  } else {
    OpenRecallMarch(*_march->MarchId);
  }
}

// Sends nothing itself: the request goes out when the player accepts. The id is copied into the
// action, so a yes still recalls the march that was asked about if the row has since moved to
// another.
void Self::RecallMarch() {
  if (!_march || !_march->MarchId) return;
  const auto id = _march->MarchId;
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = LocalizationTerms::Get("RecallArmyConfirm"), .acceptEvent = [id] {
                           // Looked up on acceptance, not when the dialog opens, because the game
                           // state may be gone by then.
                           auto* marches = Marches();
                           if (!marches) return;
                           // The recall is sent whatever becomes of the row.
                           marches->RecallMarch(id)->Then(Game::Lifetime(), [](const Ref<BoolAck>& ack) {
                             // An explicit refusal shows its error; a success or an empty reply
                             // changes nothing here.
                             if (ack && !ack->Result) {
                               WidgetServices::ShowError(ack->ErrorMessageId);
                             }
                           });
                         }});
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MarchItem)
