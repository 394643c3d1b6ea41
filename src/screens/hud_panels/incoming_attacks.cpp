/*
 * Turns the incoming-attack table into HUD warnings. The indicator, the frame and the list each
 * subscribe to the table and, on a change, ignore which march it concerned and work out their
 * state again from the current count or entries. The indicator and the frame listen for as long as
 * they exist, the list only while it is activated. List rows subscribe to nothing: each keeps the
 * entry given to Init and computes its countdown from the game's time source when asked.
 */
#include "screens/hud_panels/incoming_attacks.h"

#include <vector>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/messages/timer_info_ex.h"
#include "model/format/data_format_ex.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_manager.h"
#include "state/player_state.h"
#include "ui/frames/ui_root.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

MapIncomingAttackManager* IncomingAttacks::Table() {
  return Game::HasState() ? &Game::State().MapManager().Context().IncomingAttack() : nullptr;
}

namespace {

// No table counts as zero attacks, so the visibility checks need no separate case for a missing
// game.
size_t AttackCount() {
  auto* table = IncomingAttacks::Table();
  return table ? table->Count() : 0;
}

// Subscribes `check` to every change of the table until the game or `owner` ends; nothing without a game.
std::optional<LifetimeDefinition> Follow(const Lifetime& owner, std::function<void()> check) {
  auto* table = IncomingAttacks::Table();
  if (!table) return std::nullopt;
  // The intersection ends with whichever of the two ends first, so the callback outlives neither
  // the game nor its owner.
  LifetimeDefinition lifetime = Lifetimes::CreateIntersection({Game::Lifetime(), owner});
  table->SubscribeOnChanged(lifetime.Lifetime(),
                            [check = std::move(check)](const Ref<MarchId>&, IncomingAttackChangeAction) { check(); });
  return lifetime;
}

}  // namespace

void IncomingAttackController::Describe(engine::Members<IncomingAttackController>& members) {
  members.Field("_gridLayout", &IncomingAttackController::_gridLayout)
      .ForCode()
      .Property("HaveAnyAttacks", &IncomingAttackController::HaveAnyAttacks)
      .ForCode()
      .Property("AttacksCount", &IncomingAttackController::AttacksCount)
      .Action("OpenIncomingAttacks", &IncomingAttackController::OpenIncomingAttacks);
}

bool IncomingAttackController::HaveAnyAttacks() const { return AttackCount() > 0; }

std::string IncomingAttackController::AttacksCount() const { return std::to_string(AttackCount()); }

void IncomingAttackController::OpenIncomingAttacks() {
  WidgetServices::OpenTab(WindowId::IncomingAttacks, 0, std::any());
}

void IncomingAttackController::OnCreated() {
  Object().SetActive(false);
  // The subscription hangs on the component's existence, not on its object being active: a hidden
  // indicator must still hear of the first attack to show itself again.
  _lifetime = Follow(Existence(), [this] { Validate(); });
  MakeBindReadyAndRebindAll();
  Validate();
}

void IncomingAttackController::OnDestroyed() {
  // Ends the subscription before the base class tears down, since the callback rebinds this
  // component.
  if (_lifetime) _lifetime->Terminate();
  BindableBehaviour::OnDestroyed();
}

void IncomingAttackController::Validate() {
  Object().SetActive(HaveAnyAttacks());
  RebindAll();
  // The HUD's row lays its buttons out again, with or without the indicator.
  if (_gridLayout) {
    _gridLayout->SetEnabled(false);
    _gridLayout->SetEnabled(true);
  }
}

void IncomingAttackFrameController::Describe(engine::Members<IncomingAttackFrameController>&) {}

void IncomingAttackFrameController::OnStart() {
  CheckVisibility();
  _lifetime = Follow(Existence(), [this] { CheckVisibility(); });
}

void IncomingAttackFrameController::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
  // The frame hangs under the UI root rather than under this component's object, so it has to be
  // destroyed explicitly.
  if (_incomingAttackFrame) _incomingAttackFrame->Destroy();
}

// Acts only when the count crosses between none and some. Counts of 0, 1, 2, 0 create the frame at
// 1, leave it alone at 2 and destroy it at the last 0.
void IncomingAttackFrameController::CheckVisibility() {
  const bool any = AttackCount() > 0;
  if (!_incomingAttackFrame && any) {
    auto root = engine::Stage::Current().FindObjectOfType<UIRoot>(engine::Inactive::Include);
    // Nothing is stored without a root, so the next change of the table tries again.
    if (!root) return;
    _incomingAttackFrame = engine::Stage::Current().InstantiateBuiltIn(kFrameTemplate);
    if (!_incomingAttackFrame) return;
    _incomingAttackFrame->SetParent(root->ObjectHandle());
    auto& rect = _incomingAttackFrame->Transform();
    rect.SetLocalScale({1, 1, 1});
    // Anchors in opposite corners with a zero size delta stretch the frame over the whole root,
    // whatever its size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
  } else if (_incomingAttackFrame && !any) {
    _incomingAttackFrame->Destroy();
    // The emptied handle is what lets the next attack build a new frame.
    _incomingAttackFrame = {};
  }
}

void IncomingAttackItem::Describe(engine::Members<IncomingAttackItem>& members) {
  members.Field("_userInfoAttackerWidget", &IncomingAttackItem::_userInfoAttackerWidget)
      .Field("_userInfoDefencerWidget", &IncomingAttackItem::_userInfoDefencerWidget)
      .Property("TimerProgress", &IncomingAttackItem::TimerProgress)
      .Property("TimerText", &IncomingAttackItem::TimerText);
}

void IncomingAttackItem::Init(const Ref<IncomingAttackData>& data) {
  _data = data;
  // The defender shown is the player's own record, not something read from the attack entry.
  if (_userInfoDefencerWidget && Game::HasState()) _userInfoDefencerWidget->Init(Game::State().StartUserInfo());
  if (_userInfoAttackerWidget && data) _userInfoAttackerWidget->Init(data->AttackerInfo);
  MakeBindReadyAndRebindAll();
}

float IncomingAttackItem::TimerProgress() const {
  if (!_data || !_data->IncomingMarchTiming || !Game::HasTimeSource()) return 0;
  return static_cast<float>(TimerInfoEx::Progress(*_data->IncomingMarchTiming, Game::TimeSource()));
}

std::string IncomingAttackItem::TimerText() const {
  if (!_data || !_data->IncomingMarchTiming || !Game::HasTimeSource()) return {};
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_data->IncomingMarchTiming, Game::TimeSource().Now()));
}

void IncomingAttackListTab::Describe(engine::Members<IncomingAttackListTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_item", &IncomingAttackListTab::_item)
      .Property("incomingAttacksAvaliable", &IncomingAttackListTab::IncomingAttacksAvaliable);
}

bool IncomingAttackListTab::IncomingAttacksAvaliable() const { return AttackCount() > 0; }

void IncomingAttackListTab::ActivateCore(const std::any&) {
  Refill();
  if (auto* table = IncomingAttacks::Table()) {
    // Bound to the activation, so a closed list is not refilled and reopening it does not leave
    // two subscriptions running. The fill above comes first because the subscription only tells of
    // changes.
    table->SubscribeOnChanged(Activation(), [this](const Ref<MarchId>&, IncomingAttackChangeAction) { Refill(); });
  }
}

void IncomingAttackListTab::Refill() {
  auto* table = IncomingAttacks::Table();
  const std::vector<Ref<IncomingAttackData>> attacks =
      table ? table->GetDatas() : std::vector<Ref<IncomingAttackData>>{};
  // Without a table an empty list takes the same path; the rebind after it brings
  // incomingAttacksAvaliable in line with the rows.
  RefillItems<IncomingAttackItem, Ref<IncomingAttackData>>(
      _item, attacks, [](IncomingAttackItem& row, const Ref<IncomingAttackData>& data) { row.Init(data); });
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::IncomingAttackController)
ORBISK_REGISTER_COMPONENT(orbisk::IncomingAttackFrameController)
ORBISK_REGISTER_COMPONENT(orbisk::IncomingAttackItem)
ORBISK_REGISTER_COMPONENT(orbisk::IncomingAttackListTab)
