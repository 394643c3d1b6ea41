/*
 * Sends the player's city to another cell of the map once nothing holds it back.
 * EmptyCellContent::Show wires the teleport card's widget so that applying it runs Move, and
 * CheckMove then either hands the cell to the checklist popup or closes its own popup and asks for
 * a confirmation whose accept calls SendMove. The checklist builds its rows on the helpers at the
 * top, evaluates them again as marches and reinforcements change, and can send the move itself
 * once its rows hold. On either way a success closes the kingdom screens and a refusal shows the
 * server's error.
 */
#include "screens/kingdom/city_move.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "protocol/city/resource_type_ex.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

namespace {

constexpr const char* kTeleportCard = "CardTeleport";

// Null entries are skipped, so an empty list gives false.
bool AnyTimerOf(TimerKind kind) {
  const auto timers = Game::Timers().GetAllTimers();
  return std::ranges::any_of(timers, [kind](const Ref<TimerInfo>& timer) { return timer && timer->TimerKind == kind; });
}

// With no map there are no marches to ask about, and that counts as none out.
bool NoMarchOut() {
  auto* map = KingdomScreens::Map();
  return !map || !map->UserMarches().Any();
}

bool NoReinforcementInTown(PlayerState& state) {
  return state.ReinforcementManager().StationedReinforcementsCount() < 1;
}

// Moves the player's city in the player's own kingdom; `done` hears the server's answer (none: the request failed).
void SendMove(const KingdomLocation& location, const Lifetime& lifetime,
              std::function<void(const Ref<BoolAck>&)> done) {
  auto* map = KingdomScreens::Map();
  if (!map) return;
  map->UserKingdom().MoveCity(location)->Then(lifetime, std::move(done));
}

}  // namespace

// ---- A checklist row.

void RestrictionItem::Describe(engine::Members<RestrictionItem>& members) {
  members.Property("RestrictionText", &RestrictionItem::RestrictionText)
      .Property("CompleteRestriction", &RestrictionItem::CompleteRestriction);
}

// The checker is kept and not run once for all: CompleteRestriction calls it at each read, so a
// rebind is enough to bring a row up to date. Both fields must be set before the rebind, which
// reads them. Returning the row lets a caller create, fill and store it in one expression.
RestrictionItem& RestrictionItem::Init(std::string localizeKey, std::function<bool()> checker) {
  _restrictionText = std::move(localizeKey);
  _checker = std::move(checker);
  MakeBindReadyAndRebindAll();
  return *this;
}

// The term's key is what is stored, and it is translated at each read.
std::string RestrictionItem::RestrictionText() const {
  return _restrictionText.empty() ? std::string() : LocalizationTerms::Get(_restrictionText);
}

// ---- The free cell.

void EmptyCellContent::Describe(engine::Members<EmptyCellContent>& members) {
  members.Base<MapObjectPopupContent>()
      .Field("teleportItem", &EmptyCellContent::teleportItem)
      .Property("LocationText", &EmptyCellContent::LocationText)
      .Property("CanApplyTeleport", &EmptyCellContent::CanApplyTeleport)
      .ForCode()
      .Property("GoldPrice", &EmptyCellContent::GoldPrice)
      .ForCode()
      .Property("GoldPriceText", &EmptyCellContent::GoldPriceText)
      .ForCode()
      .Property("CanBuy", &EmptyCellContent::CanBuy)
      .ForCode()
      .Action("Move", &EmptyCellContent::Move)
      .ForCode();
}

// Data that is no location leaves the popup as it was, and the base Show is not reached. Otherwise
// the lock is lifted and the card's widget made ready before the base class shows the popup.
void EmptyCellContent::Show(const std::any& data) {
  if (!std::any_cast<KingdomLocation>(&data)) return;
  _locked = false;
  _item = State().Inventory().GetEx(kTeleportCard);
  // The card's count, the gold and the price are read by properties, so they need a rebind when
  // the stock changes. Only gold and teleport cards matter here: a change that brings nothing but
  // other items is ignored.
  State().Inventory().OnListenInventoryChanged(Showing(), [this](const Ref<InventoryItems>& changed) {
    if (!changed) return;
    const bool concerns = std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
      if (!item) return false;
      const auto kind = ItemId(item->Itemid).Kind();
      return kind == ItemKind::Gold || kind == ItemKind::CardTeleport;
    });
    if (concerns) RebindAll();
  });
  if (teleportItem && _item) {
    teleportItem->Init(*_item, false);
    // Applying the card goes through Move, so it passes the same lock, checks and confirmation as
    // the Move action; the item id handed in is not needed.
    teleportItem->applyAction = [this](const ItemId&) { Move(); };
    teleportItem->SetAutoApply(true);
    teleportItem->Object().SetActive(true);
    teleportItem->MakeBindReadyAndRebindAll();
  }
  MapObjectPopupContent::Show(data);
}

std::string EmptyCellContent::LocationText() const {
  return Location() ? KingdomScreens::LocationText(*Location()) : std::string();
}

// Reads the inventory anew instead of the kept _item, so the rebind after an inventory change sees
// the current count.
bool EmptyCellContent::CanApplyTeleport() const { return State().Inventory().GetEx(kTeleportCard)->Count > 0; }

// Takes the first shop article whose id is the teleport card's. The price is 0 before Show has
// found the item, without game data, or when the shop has no such article.
std::uint64_t EmptyCellContent::GoldPrice() const {
  if (!_item || !Game::HasData()) return 0;
  for (const auto& article : Game::Data().GetAllShopItems()) {
    if (article && article->Id.Value() == kTeleportCard) return article->GoldPrice;
  }
  return 0;
}

std::string EmptyCellContent::GoldPriceText() const { return DataFormatEx::ToResourceString(GoldPrice(), false); }

// Gold is kept as an inventory item too, so its count is compared with the price: at a price of
// 500, 500 gold is enough and 499 is not.
bool EmptyCellContent::CanBuy() const {
  return State().Inventory().GetEx(ResourceTypeEx::ToItemId(ResourceType::Gold))->Count >= GoldPrice();
}

// The lock is set once the checks have passed and is lifted only by the next Show, so a second
// press while the popup closes cannot open a second confirmation. A move that ends in the
// checklist does not set it.
void EmptyCellContent::Move() {
  if (_locked) return;
  CheckMove();
}

bool EmptyCellContent::MayMove() {
  return NoMarchOut() && NoReinforcementInTown(State()) && !AnyTimerOf(TimerKind::MarchingInJointAttackTimer);
}

void EmptyCellContent::CheckMove() {
  if (!Location()) return;
  // Copied by value, because the accept handler needs the cell after this popup has closed and so
  // must not reach back into it.
  const KingdomLocation location = *Location();
  if (!MayMove()) {
    WidgetServices::OpenPopup(PopupId::MoveCityRestrictionsPopUp, location);
    return;
  }
  _locked = true;
  CloseSelf();
  // The confirmation replaces this popup, so the move belongs to the game rather than to this showing.
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::Get("move_city_request"),
                                               .yesText = LocalizationTerms::Get("Move"),
                                               .acceptEvent = [location] {
                                                 SendMove(location, Game::Lifetime(), [](const Ref<BoolAck>& ack) {
                                                   // Three outcomes: an accepted move closes the
                                                   // kingdom screens, a refused one shows the server's
                                                   // message, and a failed request (no ack) shows
                                                   // nothing here.
                                                   if (ack && ack->Result) {
                                                     KingdomScreens::CloseAll();
                                                   } else if (ack) {
                                                     WidgetServices::ShowError(ack->ErrorMessageId);
                                                   }
                                                 });
                                               }});
}

// ---- The checklist of a move.

void MoveCityRestrictionsContent::Describe(engine::Members<MoveCityRestrictionsContent>& members) {
  members.Base<PopupContent>()
      .Field("restrictionPanel", &MoveCityRestrictionsContent::restrictionPanel)
      .Field("restrictionItem", &MoveCityRestrictionsContent::restrictionItem)
      .Property("CanMove", &MoveCityRestrictionsContent::CanMove)
      .Action("MoveCity", &MoveCityRestrictionsContent::MoveCity);
}

// Raises the change only when the value differs, so UpdateState may call this on every event
// without needless notices.
void MoveCityRestrictionsContent::SetCanMove(bool value) {
  if (_canMove == value) return;
  _canMove = value;
  RaisePropertyChanged("CanMove");
}

void MoveCityRestrictionsContent::Show(const std::any& data) {
  PopupContent::Show(data);
  const auto* location = std::any_cast<KingdomLocation>(&data);
  if (!location) return;
  // An own copy of the cell, since `data` belongs to the caller and MoveCity reads the location
  // later.
  _location = MakeRef<KingdomLocation>(*location);
  // The rows are built on the first showing and kept for later ones; their checkers ask for the
  // present state, so they do not go stale. restrictionItem serves only as the pattern to clone
  // and is hidden itself.
  if (_restrictonItems.empty() && restrictionItem) {
    restrictionItem->Object().SetActive(false);
    _restrictonItems.push_back(
        engine::HandleOf(CreateRestrictionItem().Init("NoArmyOutsideRestriction", [] { return NoMarchOut(); })));
    _restrictonItems.push_back(engine::HandleOf(CreateRestrictionItem().Init(
        "NoReinforcementInTownRestriction", [this] { return NoReinforcementInTown(State()); })));
    _restrictonItems.push_back(engine::HandleOf(CreateRestrictionItem().Init(
        "NoOnslaughtRestriction", [] { return !AnyTimerOf(TimerKind::WaitingForJointAttackStartTimer); })));
  }
  if (auto* map = KingdomScreens::Map()) {
    // Marches of other players also pass through here; only the player's own can change the first
    // row.
    map->UserMarches().SubscribeOnChanged(Showing(), [this](const Ref<MarchInfo>& march) {
      if (march && march->MarchId && KingdomScreens::IsPlayer(State(), march->MarchId->UserId)) UpdateState();
    });
  }
  State().ReinforcementManager().ListenStationedReinforcementsChange(Showing(), [this] { UpdateState(); });
  // The listeners report changes only, so the state at opening has to be worked out once here.
  UpdateState();
}

// Needs restrictionItem to be set, which Show checks before calling. The pattern is inactive by
// then, so the copy is switched on by hand.
RestrictionItem& MoveCityRestrictionsContent::CreateRestrictionItem() {
  auto copy =
      engine::SceneCloner::Clone(restrictionItem->Object(), restrictionPanel ? restrictionPanel : ObjectHandle());
  copy->SetActive(true);
  return *copy->GetComponent<RestrictionItem>();
}

// One failing row is enough to forbid the move: true, false, true gives false. A row whose handle
// is empty does not count against it. The rows are then rebound so that their marks agree with
// CanMove.
void MoveCityRestrictionsContent::UpdateState() {
  SetCanMove(std::ranges::all_of(_restrictonItems, [](const auto& row) { return !row || row->CompleteRestriction(); }));
  for (auto& row : _restrictonItems) {
    if (row) row->MakeBindReadyAndRebindAll();
  }
}

void MoveCityRestrictionsContent::MoveCity() {
  if (!AcceptsInput() || !_location || !_canMove) return;
  // Switched off before sending, so that another press while the answer is awaited fails the check
  // above.
  SetCanMove(false);
  SendMove(*_location, Showing(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      KingdomScreens::CloseAll();
      return;
    }
    if (ack) WidgetServices::ShowError(ack->ErrorMessageId);
    // The player may try again after a refusal or a failed request, but the rows have the last
    // word: UpdateState switches the move off again if one no longer holds.
    SetCanMove(true);
    UpdateState();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RestrictionItem)
ORBISK_REGISTER_COMPONENT(orbisk::EmptyCellContent)
ORBISK_REGISTER_COMPONENT(orbisk::MoveCityRestrictionsContent)
