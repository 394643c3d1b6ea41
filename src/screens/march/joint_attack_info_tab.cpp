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
  static const Ref<UserId> none;
  if (!Game::HasState()) return none;
  const auto& user = Game::State().StartUserInfo();
  return user ? user->UserId : none;
}

bool IsPlayer(const Ref<UserInfoCropped>& user) {
  const auto& self = PlayerId();
  return self && user && user->UserId && *user->UserId == *self;
}

// The card of that kind in stock runs `send` at once; without one the card is offered for sale and `send` follows
// the purchase.
void WithCard(ItemKind kind, const std::function<void()>& send) {
  if (!Game::HasState()) return;
  const auto card = Game::State().Inventory().GetEx(EnumName(kind));
  if (card && card->Count > 0) {
    send();
    return;
  }
  WidgetServices::OpenPopup(PopupId::BuyCardPopup, BuyCardData{.itemKind = kind, .OnBuyAction = send});
}

void ShowPlayer(const Ref<UserInfoCropped>& user) {
  if (user && user->UserId) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, *user->UserId);
}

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
  MakeBindReadyAndRebindAll();
}

void JointAttackTabItem::Describe(engine::Members<JointAttackTabItem>& members) {
  members.Field("_itemsContainer", &JointAttackTabItem::_itemsContainer)
      .Field("_bottomPartButtonsTemplateMy", &JointAttackTabItem::_bottomPartButtonsTemplateMy)
      .Field("_bottomPartButtonsTimerTemplateMy", &JointAttackTabItem::_bottomPartButtonsTimerTemplateMy)
      .Field("_bottomPartButtonsTemplateAdmin", &JointAttackTabItem::_bottomPartButtonsTemplateAdmin)
      .Field("_heroTemplate", &JointAttackTabItem::_heroTemplate)
      .Field("_armyTemplate", &JointAttackTabItem::_armyTemplate)
      .Property("TabItemState", &JointAttackTabItem::TabItemState)
      .ForCode()
      .Property("ItemNumber", &JointAttackTabItem::ItemNumber)
      .Property("UserName", &JointAttackTabItem::UserName)
      .Property("UserIcon", &JointAttackTabItem::UserIcon)
      .Property("ArmyCount", &JointAttackTabItem::ArmyCount)
      .Property("WithTimer", &JointAttackTabItem::WithTimer)
      .Property("TimerProgress", &JointAttackTabItem::TimerProgress)
      .Property("TimerText", &JointAttackTabItem::TimerText)
      .Property("CanJoin", &JointAttackTabItem::CanJoin)
      .Property("IsOpened", &JointAttackTabItem::IsOpened)
      .Property("RotateOpenStatusIcon", &JointAttackTabItem::RotateOpenStatusIcon)
      .Property("IsFree", &JointAttackTabItem::IsFree)
      .Property("IsLocked", &JointAttackTabItem::IsLocked)
      .Property("HasParticipant", &JointAttackTabItem::HasParticipant)
      .Action("OnItemClick", &JointAttackTabItem::OnItemClick)
      .Action("ShowUserInfo", &JointAttackTabItem::ShowUserInfo)
      .Action("JoinClick", &JointAttackTabItem::JoinClick)
      .Action("RejectClick", &JointAttackTabItem::RejectClick)
      .Action("RecallClick", &JointAttackTabItem::RecallClick)
      .Action("BoostClick", &JointAttackTabItem::BoostClick)
      .Action("UnlockItemClick", &JointAttackTabItem::UnlockItemClick);
}

void JointAttackTabItem::Init(int itemNumber, const Ref<JointAttackInfo>& attackInfo,
                              const Ref<JointAttackParticipant>& participant, bool isOwner, ItemState itemState,
                              bool canJoin) {
  _itemNumber = itemNumber;
  _attackInfo = attackInfo;
  _participant = participant;
  _isOwner = isOwner;
  _itemState = itemState;
  CanJoin = canJoin;
  _withTimer = participant && participant->ArrivalTimer;
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

std::string JointAttackTabItem::UserName() const {
  return _participant && _participant->ParticipantInfo ? _participant->ParticipantInfo->UserName.Value()
                                                       : std::string();
}

IconPreloader::Sprite JointAttackTabItem::UserIcon() const {
  return _participant && _participant->ParticipantInfo
             ? WidgetServices::Icons().LoadAvatar(*_participant->ParticipantInfo, false)
             : IconPreloader::Sprite{};
}

std::string JointAttackTabItem::ArmyCount() const {
  if (!_participant || !_attackInfo) return "0/0";
  return DataFormatEx::ToCommaString(TroopsOf(_participant->ParticipantArmy)) + "/" +
         DataFormatEx::ToCommaString(_attackInfo->MaxNumberOfTroops);
}

float JointAttackTabItem::TimerProgress() const {
  if (!_withTimer || !Game::HasTimeSource()) return 0.0f;
  return static_cast<float>(TimerInfoEx::Progress(*_participant->ArrivalTimer, Game::TimeSource()));
}

std::string JointAttackTabItem::TimerText() const {
  if (!_withTimer || !Game::HasTimeSource()) return {};
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_participant->ArrivalTimer, Game::TimeSource().Now()));
}

engine::Quaternion JointAttackTabItem::RotateOpenStatusIcon() const {
  return engine::Quaternion::Euler(_isOpened ? Vector3{0, 0, -90} : Vector3{0, 0, 0});
}

bool JointAttackTabItem::IsMine() const { return _participant && IsPlayer(_participant->ParticipantInfo); }

void JointAttackTabItem::OnItemClick() {
  const bool opening = !_isOpened;
  _isOpened = opening;
  if (opening && !_bottomPartIsInited && _participant) BuildDetails();
  RebindAll();
}

void JointAttackTabItem::BuildDetails() {
  if (!_itemsContainer) return;
  auto line = [this](const engine::Handle<JointAttackDetailLine>& from, IconPreloader::Sprite icon, std::string name,
                     std::string count) {
    if (!from) return;
    auto spawned = AnItemsPanel::SpawnWidget(_itemsContainer, from, true);
    if (spawned) spawned->Init(icon, std::move(name), std::move(count));
  };
  if (const auto& hero = _participant->HeroInfo) {
    line(_heroTemplate, WidgetServices::Icons().LoadHeroAvatar(*hero),
         hero->NameInfo ? hero->NameInfo->Name.Value() : std::string(),
         Format(LocalizationTerms::Get("Lvl"), hero->Level));
  }
  if (const auto& army = _participant->ParticipantArmy) {
    for (const auto& troop : army->Troops) {
      if (!troop || !troop->CombatUnitType) continue;
      line(_armyTemplate, WidgetServices::Icons().LoadIcon(*troop->CombatUnitType, false),
           CombatUnitTypeEx::GetLocalizedName(*troop->CombatUnitType),
           "x" + DataFormatEx::ToCommaString(troop->Amount));
    }
  }
  engine::Handle<engine::SceneObject> buttons;
  const bool mine = IsMine();
  if (_isOwner && !mine) {
    buttons = _bottomPartButtonsTemplateAdmin;
  } else if (!_isOwner && mine) {
    buttons = _withTimer ? _bottomPartButtonsTimerTemplateMy : _bottomPartButtonsTemplateMy;
  }
  if (buttons) {
    buttons->SetActive(false);
    auto copy = engine::SceneCloner::Clone(*buttons, _itemsContainer);
    copy->SetActive(true);
    MakeBindReadyAndRebindAll();
  }
  _bottomPartIsInited = true;
}

void JointAttackTabItem::ShowUserInfo() {
  if (_participant) ShowPlayer(_participant->ParticipantInfo);
}

void JointAttackTabItem::JoinClick() {
  if (!_attackInfo || !_attackInfo->InitiatorInfo || !_attackInfo->InitiatorInfo->UserLocation) return;
  ChooseArmy::OpenJoinToJointAttack(*_attackInfo->InitiatorInfo->UserLocation, _attackInfo->JointAttackId);
}

void JointAttackTabItem::RejectClick() {
  if (!_participant || !_participant->ParticipantId) return;
  const auto id = _participant->ParticipantId;
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = LocalizationTerms::Get("RejectJointAttackMarch_Confirm"), .acceptEvent = [id] {
                           // The window changes with the push that follows.
                           if (auto* rpc = WidgetServices::Rpc()) rpc->ExpelJointAttackParticipant(id);
                         }});
}

void JointAttackTabItem::RecallClick() {
  if (!_participant || !_participant->ParticipantId) return;
  const auto id = _participant->ParticipantId;
  WithCard(ItemKind::CardRecallMarch, [id] {
    if (auto* rpc = WidgetServices::Rpc()) rpc->RecallMarch(id);
  });
}

void JointAttackTabItem::BoostClick() {
  if (!_participant || !_participant->ParticipantId) return;
  OpenItemShop(*_participant->ParticipantId);
  Analytics::LogOpenShop("PurchaseShopItems", "JointAttack_TabItem_Boost");
}

void JointAttackTabItem::UnlockItemClick() {
  if (!_attackInfo || !_attackInfo->JointAttackId) return;
  const auto id = _attackInfo->JointAttackId;
  WithCard(ItemKind::CardGroupAttackSlot, [id] {
    if (auto* rpc = WidgetServices::Rpc()) rpc->UnlockJointAttackSlot(id);
  });
}

void JointAttackInfoTab::Describe(engine::Members<JointAttackInfoTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &JointAttackInfoTab::_itemTemplate)
      .Field("_attackInfoWidget", &JointAttackInfoTab::_attackInfoWidget)
      .Property("IsOwner", &JointAttackInfoTab::IsOwner)
      .ForCode()
      .Property("ShowManagePanel", &JointAttackInfoTab::ShowManagePanel)
      .Property("ShowBoostPanel", &JointAttackInfoTab::ShowBoostPanel)
      .Property("MinArmyForStart", &JointAttackInfoTab::MinArmyForStart)
      .Action("OpenAttackerInfo", &JointAttackInfoTab::OpenAttackerInfo)
      .ForCode()
      .Action("OpenDefencerInfo", &JointAttackInfoTab::OpenDefencerInfo)
      .ForCode()
      .Action("StartClick", &JointAttackInfoTab::StartClick)
      .Action("CancelClick", &JointAttackInfoTab::CancelClick)
      .Action("BoostClick", &JointAttackInfoTab::BoostClick);
}

bool JointAttackInfoTab::Open(const Ref<JointAttackInfo>& attackInfo) {
  if (!attackInfo || !attackInfo->JointAttackId) return false;
  // The stamp the window compares against: a push after this moment means the record given here is stale.
  LastTimeUpdated =
      Game::HasState() ? Game::State().JointAttackManager().GetLastTimeChanged(*attackInfo->JointAttackId) : 0;
  return WidgetServices::OpenTab(WindowId::JointAttackInfo, 0, attackInfo);
}

bool JointAttackInfoTab::IsOwner() const { return _attackInfo && IsPlayer(_attackInfo->InitiatorInfo); }

bool JointAttackInfoTab::ShowManagePanel() const {
  return IsOwner() && _attackInfo->AttackState == JointAttackState::PreparingForAttack;
}

bool JointAttackInfoTab::ShowBoostPanel() const {
  return IsOwner() && _attackInfo->AttackState == JointAttackState::MovingToTarget;
}

std::string JointAttackInfoTab::MinArmyForStart() const {
  return DataFormatEx::ToCommaString(
      BoostBagEx::GetMinimalAmountOfTroopsToStartJointAttackImmediately(State().BoostsBag()));
}

void JointAttackInfoTab::ActivateCore(const std::any& data) {
  HangFromTop(_itemsContainer);
  Ref<JointAttackInfo> given;
  if (const auto* info = std::any_cast<Ref<JointAttackInfo>>(&data)) given = *info;
  // Coming back, the window shows the attack as last fetched.
  if (!HistoryMovingForward()) {
    if (auto* window = ParentWindow(); window && window->Manager()) {
      const auto kept = window->Manager()->GetHistoryData();
      if (const auto* info = std::any_cast<Ref<JointAttackInfo>>(&kept); info && *info) given = *info;
    }
  }
  if (!given || !given->JointAttackId) {
    Leave();
    return;
  }
  _attackInfo = given;
  auto& attacks = State().JointAttackManager();
  attacks.ListernJointAttackStateChange(Activation(), [this](const Ref<MarchId>& changed) {
    if (changed && _attackInfo && _attackInfo->JointAttackId && *changed == *_attackInfo->JointAttackId) Request();
  });
  if (LastTimeUpdated == attacks.GetLastTimeChanged(*_attackInfo->JointAttackId)) {
    Fill(_attackInfo);
  } else {
    Request();
  }
}

void JointAttackInfoTab::Request() {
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

void JointAttackInfoTab::Fill(const Ref<JointAttackInfo>& info) {
  if (!info || !info->JointAttackId) {
    // The attack no longer exists.
    Leave();
    return;
  }
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->SetHistoryData(info);
  _attackInfo = info;
  if (_attackInfoWidget) _attackInfoWidget->Init(info, false);
  BuildRows();
  MakeBindReadyAndRebindAll();
}

void JointAttackInfoTab::BuildRows() {
  using State = JointAttackTabItem::ItemState;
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
    if (!participant) continue;
    joined = joined || IsPlayer(participant->ParticipantInfo);
    slots.push_back({static_cast<int>(slots.size()) + 1, participant, State::withParticipant, false});
  }
  for (const auto& participant : _attackInfo->Participants) {
    joined = joined || (participant && IsPlayer(participant->ParticipantInfo));
  }
  bool canJoin = !joined && _attackInfo->AttackState == JointAttackState::PreparingForAttack;
  // The server's count of slots is not trusted beyond what the window can hold.
  const int slotsWanted = std::min(_attackInfo->MaxNumberOfParticipants, kMaxRows);
  while (static_cast<int>(slots.size()) < slotsWanted) {
    slots.push_back({static_cast<int>(slots.size()) + 1, nullptr, State::free, canJoin});
    canJoin = false;
  }
  if (static_cast<int>(slots.size()) < kMaxRows) {
    slots.push_back({static_cast<int>(slots.size()) + 1, nullptr, State::locked, false});
  }
  const auto info = _attackInfo;
  RefillItems<JointAttackTabItem, Slot>(_itemTemplate, slots, [info, owner](JointAttackTabItem& row, const Slot& slot) {
    row.Init(slot.number, info, slot.participant, owner, slot.state, slot.canJoin);
  });
}

void JointAttackInfoTab::Leave() {
  if (auto* window = ParentWindow(); window && window->Manager()) window->Manager()->Back();
}

void JointAttackInfoTab::OpenAttackerInfo() {
  if (_attackInfo) ShowPlayer(_attackInfo->InitiatorInfo);
}

void JointAttackInfoTab::OpenDefencerInfo() {
  if (_attackInfo && _attackInfo->TargetInfo) ShowPlayer(_attackInfo->TargetInfo->UserInfo);
}

void JointAttackInfoTab::StartClick() {
  if (auto* rpc = WidgetServices::Rpc())
    rpc->StartJointAttackImmediately(MakeRef<Void>())->Then(Activation(), ShowRefusal);
}

void JointAttackInfoTab::CancelClick() {
  if (auto* rpc = WidgetServices::Rpc()) rpc->CancelJointAttack(MakeRef<Void>())->Then(Activation(), ShowRefusal);
}

void JointAttackInfoTab::BoostClick() {
  if (!_attackInfo || !_attackInfo->JointAttackId) return;
  OpenItemShop(*_attackInfo->JointAttackId);
  Analytics::LogOpenShop("PurchaseShopItems", "JointAttackInfo_Tab_Boost");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::JointAttackDetailLine)
ORBISK_REGISTER_COMPONENT(orbisk::JointAttackTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::JointAttackInfoTab)
