/*
 * Fills three reward popups along one path: clear the container, add a card for each non-null item
 * through AddCard, then rebind. The custom prize popup works from prizes and _waiting; a claim
 * sets prizes to null, which marks the popup as closing. The scout chest popup chooses by
 * _chestState between the timer and a request to open the chest, and shows the loot only when the
 * reply arrives. The loot reply popup is handed its items and keeps none of them.
 */
#include "screens/quests/reward_popups.h"

#include <vector>

#include "engine/motion/tweens.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "services/analytics/analytics.h"
#include "state/client_chest_manager.h"
#include "state/player_state.h"
#include "state/prize_lists.h"
#include "ui/fades/group_fade.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A card of the template under the container, initialised with the item and shown.
template <class Card>
engine::Handle<Card> AddCard(const engine::Handle<engine::SceneObject>& container, const engine::Handle<Card>& card,
                             const InventoryItem& item) {
  // Returns an empty handle when the container, the template or the spawned widget is missing, so
  // a caller that uses the card must test it. Init is looked up on Card itself, which makes a
  // DailyRewardItemWidget start transparent. The item is set before the bindings are readied and
  // the object is activated, so the card does not appear unfilled.
  if (!container || !card) return {};
  auto view = AnItemsPanel::SpawnWidget(container, card, false);
  if (!view) return {};
  view->Init(item, false);
  view->MakeBindReadyAndRebindAll();
  view->Object().SetActive(true);
  return view;
}

}  // namespace

// ---- The custom prize.

void CustomPrizeContent::Describe(engine::Members<CustomPrizeContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContent", &CustomPrizeContent::_itemsContent)
      .Field("_itemTemplate", &CustomPrizeContent::_itemTemplate)
      .Action("ClosePopup", &CustomPrizeContent::ClosePopup);
}

void CustomPrizeContent::Show(const std::any& data) {
  if (const auto* list = std::any_cast<Ref<UserCustomPrizesList>>(&data)) {
    prizes = *list;
    // A waiting list for the chest now opening is dropped, or that chest would open a second time
    // after this one closes.
    std::erase_if(_waiting,
                  [&](const Ref<UserCustomPrizesList>& waiting) { return OpensOnTheSameChest(waiting, prizes); });
  }
  PopupContent::Show(data);
  ShowReward();
  MakeBindReadyAndRebindAll();
}

void CustomPrizeContent::ShowReward() {
  // Cleared before the checks, so a list without a first chest leaves the popup empty.
  // TakeWhileShown also comes here with cards already in place.
  ClearContent();
  if (!prizes || prizes->Prizes.empty() || !prizes->Prizes.front()) return;
  // Only the first chest shows; the others wait for the next opening.
  if (const auto& contents = prizes->Prizes.front()->Contents)
    for (const auto& item : contents->Items)
      if (item) AddCard(_itemsContent, _itemTemplate, *item);
  RebindAll();
}

void CustomPrizeContent::ClearContent() { AnItemsPanel::ClearContainer(_itemsContent); }

void CustomPrizeContent::ClosePopup() {
  // If closing then reaches Close, its own Claim finds prizes null and sends nothing.
  Claim();
  CloseSelf();
}

// The frame's close button and the back key close the popup without its button: the chest shown is claimed all the
// same, or the server would keep it and show it again at the next sign-in. A chest that waits opens next.
void CustomPrizeContent::Close() {
  Claim();
  if (_waiting.empty() || !Manager()) return;
  // Copied, not referenced: the erase destroys the front element. It leaves the queue before Open,
  // so _waiting holds only the chests still to come.
  const Ref<UserCustomPrizesList> next = _waiting.front();
  _waiting.erase(_waiting.begin());
  Open(next);
}

// The popup has not been shown yet, so a newer state is written into waiting, the data it will
// open with, and prizes is left alone. Data of another type is refused with false.
bool CustomPrizeContent::TakeIntoWaitingShow(std::any& waiting, const std::any& newer) {
  const auto* first = std::any_cast<Ref<UserCustomPrizesList>>(&waiting);
  const auto* next = std::any_cast<Ref<UserCustomPrizesList>>(&newer);
  if (!first || !next) return false;
  if (OpensOnTheSameChest(*first, *next)) {
    waiting = *next;
  } else {
    KeepPrizeList(_waiting, *next);
  }
  return true;
}

// A popup whose chest is claimed (it is closing) takes nothing: the next chest opens after it.
bool CustomPrizeContent::TakeWhileShown(const std::any& newer) {
  const auto* next = std::any_cast<Ref<UserCustomPrizesList>>(&newer);
  if (!next || !prizes) return false;
  if (OpensOnTheSameChest(prizes, *next)) {
    prizes = *next;
    ShowReward();
  } else {
    KeepPrizeList(_waiting, *next);
  }
  return true;
}

void CustomPrizeContent::Claim() {
  if (prizes && !prizes->Prizes.empty() && prizes->Prizes.front())
    if (auto* rpc = WidgetServices::Rpc()) {
      const auto& uid = prizes->Prizes.front()->Uid;
      rpc->ClaimCustomPrizeChest(uid ? uid : MakeRef<ProtoGuid>());
    }
  // Reset even when no RPC was available. From here TakeWhileShown returns false and a repeated
  // Claim does nothing. It must stay after the call, because uid refers into prizes.
  prizes = nullptr;
}

// ---- A card of the scout chest.

void DailyRewardItemWidget::Describe(engine::Members<DailyRewardItemWidget>& members) {
  members.Base<GenericItemWidget>()
      .Field("_canvasGroup", &DailyRewardItemWidget::_canvasGroup)
      .Property("_raysMaterial", &DailyRewardItemWidget::_raysMaterial)
      .ForCode()
      .Field("_meshRenderer", &DailyRewardItemWidget::_meshRenderer);
}

void DailyRewardItemWidget::Init(const InventoryItem& itemId, bool isNegative) {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_meshRenderer) {
    // The zero alpha goes to a copy, so _raysMaterial keeps its own.
    engine::Color rays = _raysMaterial;
    rays.a = 0;
    _meshRenderer->SetColor(rays);
  }
  GenericItemWidget::Init(itemId, isNegative);
}

// Starts from the zero alphas set in Init: the card rises to 1, while the rays stop at 0.5.
void DailyRewardItemWidget::Show(float) {
  FadeGroup(_canvasGroup, 1, 0.2f);
  FadeImage(_meshRenderer, 0.5f, 0.5f);
}

void DailyRewardItemWidget::Hide(float) {
  FadeGroup(_canvasGroup, 0, 0.3f);
  FadeImage(_meshRenderer, 0, 0.15f);
}

// ---- The scout chest.

std::function<void()> DailyChestContent::OnDailyChestPopUpHide;

void DailyChestContent::Describe(engine::Members<DailyChestContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContent", &DailyChestContent::_itemsContent)
      .Field("_itemTemplate", &DailyChestContent::_itemTemplate)
      .Property("CanClaimChest", &DailyChestContent::CanClaimChest)
      .ForCode()
      .Property("OpenTimerText", &DailyChestContent::OpenTimerText)
      .Property("VisiblePanel", [](const DailyChestContent& self) { return static_cast<int>(self.VisiblePanel()); })
      .Action("ClosePopUp", &DailyChestContent::ClosePopUp);
}

// Without a chest state, a timer id or a known timer the text is "0". Otherwise the remaining time
// is worked out against the game's time source on each read, so the text moves on only when it is
// read again.
std::string DailyChestContent::OpenTimerText() const {
  if (!_chestState || !_chestState->OpenTimer) return "0";
  const auto timer = Game::Timers().GetTimerInfo(*_chestState->OpenTimer);
  if (!timer) return "0";
  return DataFormatEx::ToTimeString(TimerInfoEx::SecondsToFinish(*timer, Game::TimeSource().Now()), false);
}

void DailyChestContent::Show(const std::any& data) {
  _chestState = State().ChestManager().ChestState();
  reward.clear();
  rewardWidgetList.clear();
  ClearContent();
  InitContent();
  PopupContent::Show(data);
}

// Neither panel shows between the request and its reply; ShowReward then turns the reward panel
// on. The callbacks hold a handle and test it, since the popup can be gone by the time they run.
void DailyChestContent::InitContent() {
  _visiblePanel = EVisiblePanel::none;
  if (CanClaimChest()) {
    if (auto* rpc = WidgetServices::Rpc())
      rpc->OpenLokiChest(MakeRef<Void>())->Then(Showing(), [self = engine::HandleOf(*this)](const Ref<LootAck>& ack) {
        if (self) self->ShowReward(ack);
      });
  } else {
    _visiblePanel = EVisiblePanel::timerPanel;
    // Heard while this showing lasts: a chest that turns claimable after the popup closed must not be opened
    // unseen.
    State().ChestManager().ListenScoutChestChange(Showing(),
                                                  [self = engine::HandleOf(*this)](const Ref<LokiChestState>& state) {
                                                    if (self) self->OnLokiChestChanged(state);
                                                  });
  }
  MakeBindReadyAndRebindAll();
}

void DailyChestContent::OnLokiChestChanged(const Ref<LokiChestState>& chestState) {
  if (!_listenChanges) return;
  _listenChanges = false;
  // Stored first, because InitContent asks CanClaimChest, which reads it.
  _chestState = chestState;
  InitContent();
  RebindAll();
}

void DailyChestContent::ShowReward(const Ref<LootAck>& result) {
  ClearContent();
  // Set before the result is checked, so a reply without loot shows the reward panel with no
  // cards.
  _visiblePanel = EVisiblePanel::rewardPanel;
  if (!result || !result->Result) {
    RebindAll();
    return;
  }
  // Null entries stay in reward, which is why SendAnalytics tests each item again.
  reward = result->Result->Items;
  for (const auto& item : reward) {
    if (!item) continue;
    if (auto card = AddCard(_itemsContent, _itemTemplate, *item)) {
      card->Show(0);
      rewardWidgetList.push_back(card);
    }
  }
  RebindAll();
  SendAnalytics(reward);
}

void DailyChestContent::ClearContent() { AnItemsPanel::ClearContainer(_itemsContent); }

void DailyChestContent::SendAnalytics(const std::vector<Ref<InventoryItem>>& items) {
  for (const auto& item : items) {
    if (!item) continue;
    const ItemId id(item->Itemid);
    const CombatUnitKind kind = ItemKingEx::ToCombatUnitKind(id.Kind());
    // Only items whose kind maps to a combat unit are logged; the rest of the loot is passed over.
    if (kind == CombatUnitKind::UnknownType) continue;
    Analytics::LogArmyEvent(Analytics::ArmyFromChest, item->Count, kind, static_cast<std::int32_t>(id.Number()),
                            ActionKind::ForGold);
  }
}

void DailyChestContent::ClosePopUp() {
  for (const auto& card : rewardWidgetList)
    if (card) card->Hide(0);
  reward.clear();
  CloseSelf();
}

void DailyChestContent::OnBackClick() {
  if (!CanClaimChest()) PopupContent::OnBackClick();
}

void DailyChestContent::CloseSelf() {
  // Called before the base closes the popup. The test is needed, as calling an empty std::function
  // throws.
  if (OnDailyChestPopUpHide) OnDailyChestPopUpHide();
  PopupContent::CloseSelf();
}

// ---- A loot reply's items.

void DailyBonusContent::Describe(engine::Members<DailyBonusContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContent", &DailyBonusContent::_itemsContent)
      .Field("_itemTemplate", &DailyBonusContent::_itemTemplate)
      .Property("DailyonusText", &DailyBonusContent::DailyonusText);
}

void DailyBonusContent::ShowReward(const Ref<LootAck>& result) {
  ClearContent();
  // A missing result still removes the earlier cards, but nothing is rebound.
  if (!result || !result->Result) return;
  for (const auto& item : result->Result->Items)
    if (item) AddCard(_itemsContent, _itemTemplate, *item);
  RebindAll();
}

void DailyBonusContent::ClearContent() { AnItemsPanel::ClearContainer(_itemsContent); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CustomPrizeContent)
ORBISK_REGISTER_COMPONENT(orbisk::DailyRewardItemWidget)
ORBISK_REGISTER_COMPONENT(orbisk::DailyChestContent)
ORBISK_REGISTER_COMPONENT(orbisk::DailyBonusContent)
