/*
 * Shows one joint attack as numbered rows of participants, free places and a locked place, and
 * sends the player's orders about it. Activation takes the record it was opened with or the one
 * kept in the window's history, and shows it directly if nothing has changed since the opening,
 * otherwise asks for a new one. Each record goes through Fill, which keeps it in the history and
 * rebuilds the rows. A change of this attack leads to another request, so most orders here only
 * send and leave the redraw to that path. Orders that need a card go through WithCard first.
 */
#include "screens/march/joint_attack_info_tab.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_kind.h"
#include "screens/march/hang_from_top.h"
#include "screens/march/joint_attack_widgets.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_inventory.h"
#include "state/client_joint_attack_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

const Ref<UserId>& PlayerId() {
  // The function returns a reference, so the "no player" answer needs an object that outlives the
  // call.
  static const Ref<UserId> none;
  if (!Game::HasState()) return none;
  const auto& user = Game::State().StartUserInfo();
  return user ? user->UserId : none;
}

bool IsPlayer(const Ref<UserInfoCropped>& user) {
  const auto& self = PlayerId();
  // Ids are compared by value, not by Ref. A missing id on either side gives false, so two unknown
  // users never count as the same player.
  return self && user && user->UserId && *user->UserId == *self;
}

// The card of that kind in stock runs `send` at once; without one the card is offered for sale and `send` follows
// the purchase.
void WithCard(ItemKind kind, const std::function<void()>& send) {
  // Without a game state the stock is unknown, so the order is neither sent nor offered for sale.
  if (!Game::HasState()) return;
  const auto card = Game::State().Inventory().GetEx(EnumName(kind));
  if (card && card->Count > 0) {
    send();
    return;
  }
  WidgetServices::OpenPopup(PopupId::BuyCardPopup, BuyCardData{.itemKind = kind, .OnBuyAction = send});
}

// A user without an id opens nothing, which lets callers pass on whatever the record holds.
void ShowPlayer(const Ref<UserInfoCropped>& user) {
  if (user && user->UserId) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, *user->UserId);
}

// Speaks up only when the order did not go through. A missing reply counts as a refusal and is
// shown with a default error id; a successful one shows nothing.
void ShowRefusal(const Ref<BoolAck>& ack) {
  if (!ack || !ack->Result) WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
}

}  // namespace

void JointAttackDetailLine::Describe(engine::Members<JointAttackDetailLine>& members) {
  members.Property("Icon", &JointAttackDetailLine::Icon)
      .Property("Name", &JointAttackDetailLine::Name)
      .Property("Count", &JointAttackDetailLine::Count);
}

void JointAttackDetailLine::Init(IconPreloader::Sprite icon, std::string name, std::string count) {
  _icon = icon;
  _name = std::move(name);
  _count = std::move(count);
  // The three values must be in place before this call, as the bound getters read them.
  MakeBindReadyAndRebindAll();
}

void JointAttack_TabItem::Describe(engine::Members<JointAttack_TabItem>& members) {
  members.Field("_itemsContainer", &JointAttack_TabItem::_itemsContainer)
      .Field("_bottomPartButtonsTemplateMy", &JointAttack_TabItem::_bottomPartButtonsTemplateMy)
      .Field("_bottomPartButtonsTimerTemplateMy", &JointAttack_TabItem::_bottomPartButtonsTimerTemplateMy)
      .Field("_bottomPartButtonsTemplateAdmin", &JointAttack_TabItem::_bottomPartButtonsTemplateAdmin)
      .Field("_heroTemplate", &JointAttack_TabItem::_heroTemplate)
      .Field("_armyTemplate", &JointAttack_TabItem::_armyTemplate)
      .Property("TabItemState", &JointAttack_TabItem::TabItemState)
      .ForCode()
      .Property("ItemNumber", &JointAttack_TabItem::ItemNumber)
      .Property("UserName", &JointAttack_TabItem::UserName)
      .Property("UserIcon", &JointAttack_TabItem::UserIcon)
      .Property("ArmyCount", &JointAttack_TabItem::ArmyCount)
      .Property("WithTimer", &JointAttack_TabItem::WithTimer)
      .Property("TimerProgress", &JointAttack_TabItem::TimerProgress)
      .Property("TimerText", &JointAttack_TabItem::TimerText)
      .Property("CanJoin", &JointAttack_TabItem::CanJoin)
      .Property("IsOpened", &JointAttack_TabItem::IsOpened)
      .Property("RotateOpenStatusIcon", &JointAttack_TabItem::RotateOpenStatusIcon)
      .Property("IsFree", &JointAttack_TabItem::IsFree)
      .Property("IsLocked", &JointAttack_TabItem::IsLocked)
      .Property("HasParticipant", &JointAttack_TabItem::HasParticipant)
      .Action("OnItemClick", &JointAttack_TabItem::OnItemClick)
      .Action("ShowUserInfo", &JointAttack_TabItem::ShowUserInfo)
      .Action("JoinClick", &JointAttack_TabItem::JoinClick)
      .Action("RejectClick", &JointAttack_TabItem::RejectClick)
      .Action("RecallClick", &JointAttack_TabItem::RecallClick)
      .Action("BoostClick", &JointAttack_TabItem::BoostClick)
      .Action("UnlockItemClick", &JointAttack_TabItem::UnlockItemClick);
}

// Gives the row everything it shows; the same function serves taken, free and locked rows, the
// last two with a null participant. Fields are set first and the rebind comes last.
void JointAttack_TabItem::Init(int itemNumber, const Ref<JointAttackInfo>& attackInfo,
                               const Ref<JointAttackParticipant>& participant, bool isOwner, ItemState itemState,
                               bool canJoin) {
  _itemNumber = itemNumber;
  _attackInfo = attackInfo;
  _participant = participant;
  _isOwner = isOwner;
  _itemState = itemState;
  CanJoin = canJoin;
  // This flag promises that both the participant and the arrival timer are there. The timer
  // getters dereference them on the strength of the flag alone, so it must be set together with
  // the participant.
  _withTimer = participant && participant->ArrivalTimer;
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

std::string JointAttack_TabItem::UserName() const {
  return _participant && _participant->ParticipantInfo ? _participant->ParticipantInfo->UserName.Value()
                                                       : std::string();
}

IconPreloader::Sprite JointAttack_TabItem::UserIcon() const {
  return _participant && _participant->ParticipantInfo
             ? WidgetServices::Icons().LoadAvatar(*_participant->ParticipantInfo, false)
             : IconPreloader::Sprite{};
}

std::string JointAttack_TabItem::ArmyCount() const {
  // Free and locked rows have no participant and show this text. Otherwise the first number is the
  // participant's own troops and the second the limit of the attack.
  if (!_participant || !_attackInfo) return "0/0";
  return DataFormatEx::ToCommaString(TroopsOf(_participant->ParticipantArmy)) + "/" +
         DataFormatEx::ToCommaString(_attackInfo->MaxNumberOfTroops);
}

float JointAttack_TabItem::TimerProgress() const {
  // Progress needs the game's clock as well as a timer; without either the bar stays empty.
  if (!_withTimer || !Game::HasTimeSource()) return 0.0f;
  return static_cast<float>(TimerInfoEx::Progress(*_participant->ArrivalTimer, Game::TimeSource()));
}

std::string JointAttack_TabItem::TimerText() const {
  if (!_withTimer || !Game::HasTimeSource()) return {};
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_participant->ArrivalTimer, Game::TimeSource().Now()));
}

engine::Quaternion JointAttack_TabItem::RotateOpenStatusIcon() const {
  // The same icon serves both states: it is turned by -90 degrees around z while the row is open.
  return engine::Quaternion::Euler(_isOpened ? Vector3{0, 0, -90} : Vector3{0, 0, 0});
}

bool JointAttack_TabItem::IsMine() const { return _participant && IsPlayer(_participant->ParticipantInfo); }

// Toggles the row. The details are built at the first opening only and kept afterwards, so closing
// and opening again clones nothing twice. A row without a participant toggles too, but builds
// nothing.
void JointAttack_TabItem::OnItemClick() {
  const bool opening = !_isOpened;
  _isOpened = opening;
  if (opening && !_bottomPartIsInited && _participant) BuildDetails();
  RebindAll();
}

void JointAttack_TabItem::BuildDetails() {
  if (!_itemsContainer) return;
  // Adds one line to the details from the given template. A template that is not set skips its
  // line and leaves the others unaffected.
  auto line = [this](const engine::Handle<JointAttackDetailLine>& from, IconPreloader::Sprite icon, std::string name,
                     std::string count) {
    if (!from) return;
    auto spawned = AnItemsPanel::SpawnWidget(_itemsContainer, from, true);
    if (spawned) spawned->Init(icon, std::move(name), std::move(count));
  };
  // The hero comes first, then one line per troop in the order of the army. A hero without a name
  // record still gets a line, with an empty name.
  if (const auto& hero = _participant->HeroInfo) {
    line(_heroTemplate, WidgetServices::Icons().LoadHeroAvatar(*hero),
         hero->NameInfo ? hero->NameInfo->Name.Value() : std::string(),
         Format(LocalizationTerms::Get("Lvl"), hero->Level));
  }
  if (const auto& army = _participant->ParticipantArmy) {
    for (const auto& troop : army->Troops) {
      // The icon and the name both need the unit type, so a troop without one is left out.
      if (!troop || !troop->CombatUnitType) continue;
      line(_armyTemplate, WidgetServices::Icons().LoadIcon(*troop->CombatUnitType, false),
           CombatUnitTypeEx::GetLocalizedName(*troop->CombatUnitType),
           "x" + DataFormatEx::ToCommaString(troop->Amount));
    }
  }
  engine::Handle<engine::SceneObject> buttons;
  const bool mine = IsMine();
  // The buttons depend on who looks at whose row. The initiator gets the admin buttons on other
  // players' rows; a participant who is not the initiator gets buttons on the own row, in the
  // timer form while an arrival timer exists. The initiator's own row, and other players' rows
  // seen by a participant, get none.
  if (_isOwner && !mine) {
    buttons = _bottomPartButtonsTemplateAdmin;
  } else if (!_isOwner && mine) {
    buttons = _withTimer ? _bottomPartButtonsTimerTemplateMy : _bottomPartButtonsTemplateMy;
  }
  if (buttons) {
    // The template itself is hidden and only its copy is shown. The copy is switched on
    // explicitly, and the row is bound again after it has been added.
    buttons->SetActive(false);
    auto copy = engine::SceneCloner::Clone(*buttons, _itemsContainer);
    copy->SetActive(true);
    MakeBindReadyAndRebindAll();
  }
  _bottomPartIsInited = true;
}

void JointAttack_TabItem::ShowUserInfo() {
  if (_participant) ShowPlayer(_participant->ParticipantInfo);
}

void JointAttack_TabItem::JoinClick() {
  if (!_attackInfo || !_attackInfo->InitiatorInfo || !_attackInfo->InitiatorInfo->UserLocation) return;
  // The march is aimed at the initiator's location, where the participants gather, and not at the
  // target of the attack.
  ChooseArmy::OpenJoinToJointAttack(*_attackInfo->InitiatorInfo->UserLocation, _attackInfo->JointAttackId);
}

void JointAttack_TabItem::RejectClick() {
  if (!_participant || !_participant->ParticipantId) return;
  // The id is copied because the answer comes later, when the dialog is accepted. The callback
  // then does not depend on the row, which a refill may have replaced. The connection is likewise
  // looked up at that moment and may be missing.
  const auto id = _participant->ParticipantId;
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = LocalizationTerms::Get("RejectJointAttackMarch_Confirm"), .acceptEvent = [id] {
                           // The window changes with the push that follows.
                           if (auto* rpc = WidgetServices::Rpc()) rpc->ExpelJointAttackParticipant(id);
                         }});
}

void JointAttack_TabItem::RecallClick() {
  if (!_participant || !_participant->ParticipantId) return;
  // The order may run long after this call, once a card has been bought, so it carries its own
  // copy of the id and nothing of the row.
  const auto id = _participant->ParticipantId;
  WithCard(ItemKind::CardRecallMarch, [id] {
    if (auto* rpc = WidgetServices::Rpc()) rpc->RecallMarch(id);
  });
}

void JointAttack_TabItem::BoostClick() {
  if (!_participant || !_participant->ParticipantId) return;
  // The shop is opened for this participant's march; the tab's own BoostClick opens it for the
  // whole attack.
  OpenItemShop(*_participant->ParticipantId);
  Analytics::LogOpenShop("PurchaseShopItems", "JointAttack_TabItem_Boost");
}

void JointAttack_TabItem::UnlockItemClick() {
  if (!_attackInfo || !_attackInfo->JointAttackId) return;
  // The slot belongs to the attack, so the attack's id is sent. The locked row has no participant
  // to take an id from.
  const auto id = _attackInfo->JointAttackId;
  WithCard(ItemKind::CardGroupAttackSlot, [id] {
    if (auto* rpc = WidgetServices::Rpc()) rpc->UnlockJointAttackSlot(id);
  });
}

void JointAttackInfo_Tab::Describe(engine::Members<JointAttackInfo_Tab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &JointAttackInfo_Tab::_itemTemplate)
      .Field("_attackInfoWidget", &JointAttackInfo_Tab::_attackInfoWidget)
      .Property("IsOwner", &JointAttackInfo_Tab::IsOwner)
      .ForCode()
      .Property("ShowManagePanel", &JointAttackInfo_Tab::ShowManagePanel)
      .Property("ShowBoostPanel", &JointAttackInfo_Tab::ShowBoostPanel)
      .Property("MinArmyForStart", &JointAttackInfo_Tab::MinArmyForStart)
      .Action("OpenAttackerInfo", &JointAttackInfo_Tab::OpenAttackerInfo)
      .ForCode()
      .Action("OpenDefencerInfo", &JointAttackInfo_Tab::OpenDefencerInfo)
      .ForCode()
      .Action("StartClick", &JointAttackInfo_Tab::StartClick)
      .Action("CancelClick", &JointAttackInfo_Tab::CancelClick)
      .Action("BoostClick", &JointAttackInfo_Tab::BoostClick);
}

bool JointAttackInfo_Tab::Open(const Ref<JointAttackInfo>& attackInfo) {
  if (!attackInfo || !attackInfo->JointAttackId) return false;
  // The stamp the window compares against: a push after this moment means the record given here is stale.
  LastTimeUpdated =
      Game::HasState() ? Game::State().JointAttackManager().GetLastTimeChanged(*attackInfo->JointAttackId) : 0;
  return WidgetServices::OpenTab(WindowId::JointAttackInfo, 0, attackInfo);
}

// The owner is the initiator of the attack. True also means that _attackInfo is set, which the two
// panel getters below rely on when they read the attack state after this check.
bool JointAttackInfo_Tab::IsOwner() const { return _attackInfo && IsPlayer(_attackInfo->InitiatorInfo); }

bool JointAttackInfo_Tab::ShowManagePanel() const {
  // This panel and the boost panel ask for different states of the attack, so they are never shown
  // together.
  return IsOwner() && _attackInfo->AttackState == JointAttackState::PreparingForAttack;
}

bool JointAttackInfo_Tab::ShowBoostPanel() const {
  return IsOwner() && _attackInfo->AttackState == JointAttackState::MovingToTarget;
}

std::string JointAttackInfo_Tab::MinArmyForStart() const {
  return DataFormatEx::ToCommaString(
      BoostBagEx::GetMinimalAmountOfTroopsToStartJointAttackImmediately(State().BoostsBag()));
}

void JointAttackInfo_Tab::ActivateCore(const std::any& data) {
  HangFromTop(_itemsContainer);
  Ref<JointAttackInfo> given;
  if (const auto* info = std::any_cast<Ref<JointAttackInfo>>(&data)) given = *info;
  // Coming back, the window shows the attack as last fetched.
  if (!HistoryMovingForward()) {
    if (auto* window = ParentWindow(); window && window->Manager()) {
      // Fill puts each record it shows into the history data, so on a return this one is at least
      // as useful as the opening argument and replaces it. If nothing usable is kept, the argument
      // stays.
      const auto kept = window->Manager()->GetHistoryData();
      if (const auto* info = std::any_cast<Ref<JointAttackInfo>>(&kept); info && *info) given = *info;
    }
  }
  // Without an attack id there is nothing to listen for or to request, so the window goes back
  // before anything is subscribed.
  if (!given || !given->JointAttackId) {
    Leave();
    return;
  }
  _attackInfo = given;
  auto& attacks = State().JointAttackManager();
  attacks.ListernJointAttackStateChange(Activation(), [this](const Ref<MarchId>& changed) {
    // The manager reports changes of any joint attack; those with another id are ignored. The id
    // is read from the current record at the time of the report.
    if (changed && _attackInfo && _attackInfo->JointAttackId && *changed == *_attackInfo->JointAttackId) Request();
  });
  // Equal stamps mean no change was recorded since Open, so the record is shown without a request.
  // Otherwise the rows are filled only when the reply arrives.
  if (LastTimeUpdated == attacks.GetLastTimeChanged(*_attackInfo->JointAttackId)) {
    Fill(_attackInfo);
  } else {
    Request();
  }
}

// Asks for the current record and hands the reply to Fill, which also deals with an empty one. The
// attack already shown stays in place until then.
void JointAttackInfo_Tab::Request() {
  if (!_attackInfo || !_attackInfo->JointAttackId) return;
  try {
    State()
        .JointAttackManager()
        .RequestJointAttakInfo(_attackInfo->JointAttackId)
        ->Then(Activation(), [this](const Ref<JointAttackInfo>& info) { Fill(info); });
  } catch (const InvalidOperationError&) {
    // Without a connection the window keeps what it shows.
  }
}

void JointAttackInfo_Tab::Fill(const Ref<JointAttackInfo>& info) {
  if (!info || !info->JointAttackId) {
    // The attack no longer exists.
    Leave();
    return;
  }
  // Kept for the next return to this window, where ActivateCore reads it back.
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->SetHistoryData(info);
  _attackInfo = info;
  if (_attackInfoWidget) _attackInfoWidget->Init(info, false);
  // BuildRows and IsOwner read _attackInfo, so the new record has to be stored before this step.
  BuildRows();
  MakeBindReadyAndRebindAll();
}

// Builds the rows in the order taken, free, locked, numbered from 1 without gaps. For example,
// with two participants, a maximum of 4 and room for more than 4 rows, rows 1 and 2 are taken, 3
// and 4 are free with joining offered on row 3 only, and row 5 is locked.
void JointAttackInfo_Tab::BuildRows() {
  using State = JointAttack_TabItem::ItemState;
  struct Slot {
    int number;
    Ref<JointAttackParticipant> participant;
    State state;
    bool canJoin;
  };
  std::vector<Slot> slots;
  const bool owner = IsOwner();
  bool joined = false;
  for (const auto& participant : _attackInfo->Participants) {
    if (static_cast<int>(slots.size()) >= kMaxRows) break;
    // A null participant is skipped and uses up no number.
    if (!participant) continue;
    joined = joined || IsPlayer(participant->ParticipantInfo);
    slots.push_back({static_cast<int>(slots.size()) + 1, participant, State::withParticipant, false});
  }
  // The loop above stops when the window is full, so the player may stand beyond the last row. The
  // whole list is searched again, or joining could be offered to someone who already takes part.
  for (const auto& participant : _attackInfo->Participants) {
    joined = joined || (participant && IsPlayer(participant->ParticipantInfo));
  }
  bool canJoin = !joined && _attackInfo->AttackState == JointAttackState::PreparingForAttack;
  // The server's count of slots is not trusted beyond what the window can hold.
  const int slotsWanted = std::min(_attackInfo->MaxNumberOfParticipants, kMaxRows);
  while (static_cast<int>(slots.size()) < slotsWanted) {
    slots.push_back({static_cast<int>(slots.size()) + 1, nullptr, State::free, canJoin});
    // Only the first free row offers to join; the flag is used up there.
    canJoin = false;
  }
  // One locked row follows the open places as the offer of a further slot, and is dropped when the
  // rows already fill the window.
  if (static_cast<int>(slots.size()) < kMaxRows) {
    slots.push_back({static_cast<int>(slots.size()) + 1, nullptr, State::locked, false});
  }
  // The row callback holds its own Ref to the record, so all rows of one refill share the same
  // one.
  const auto info = _attackInfo;
  RefillItems<JointAttack_TabItem, Slot>(
      _itemTemplate, slots, [info, owner](JointAttack_TabItem& row, const Slot& slot) {
        row.Init(slot.number, info, slot.participant, owner, slot.state, slot.canJoin);
      });
}

void JointAttackInfo_Tab::Leave() {
  // Goes one step back in the window history; without a window or its manager nothing happens.
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

void JointAttackInfo_Tab::OpenAttackerInfo() {
  if (_attackInfo) ShowPlayer(_attackInfo->InitiatorInfo);
}

void JointAttackInfo_Tab::OpenDefencerInfo() {
  if (_attackInfo && _attackInfo->TargetInfo) ShowPlayer(_attackInfo->TargetInfo->UserInfo);
}

// Only a refusal is answered here. When the attack's state changes, the listener set in
// ActivateCore fetches the new record and the panels follow.
void JointAttackInfo_Tab::StartClick() {
  if (auto* rpc = WidgetServices::Rpc())
    rpc->StartJointAttackImmediately(MakeRef<Void>())->Then(Activation(), ShowRefusal);
}

void JointAttackInfo_Tab::CancelClick() {
  if (auto* rpc = WidgetServices::Rpc()) rpc->CancelJointAttack(MakeRef<Void>())->Then(Activation(), ShowRefusal);
}

void JointAttackInfo_Tab::BoostClick() {
  if (!_attackInfo || !_attackInfo->JointAttackId) return;
  OpenItemShop(*_attackInfo->JointAttackId);
  Analytics::LogOpenShop("PurchaseShopItems", "JointAttackInfo_Tab_Boost");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::JointAttackDetailLine)
ORBISK_REGISTER_COMPONENT(orbisk::JointAttack_TabItem)
ORBISK_REGISTER_COMPONENT(orbisk::JointAttackInfo_Tab)
