/*
 * Fills the subscription list by joining the offers in the player's state with the subscriptions
 * the server returns. PopulateItems clears the held subscriptions and sends the request, and Fill
 * builds the entries, the top panel's data and the cards from the reply. Buying an offer or taking
 * a reward ends in UpdateOffers, which asks again. The card list's marks also tell whether the tab
 * has been filled since it was last closed: while they exist, an activation only rebinds.
 */
#include "screens/shop/bank/bank_subscriptions_tab.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/time_source.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_purchase.h"
#include "services/analytics/analytics.h"
#include "state/bank_offers_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = BankSubscriptions_Tab;

namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("rectScroolView", &Self::rectScroolView)
      .Property("sizeTopPanel", &Self::sizeTopPanel)
      .ForCode()
      .Property("isActiveTopPanel", &Self::isActiveTopPanel)
      .Property("IsCanTakeRewad", &Self::IsCanTakeRewad)
      .Property("TimerRecoverReward", &Self::TimerRecoverReward)
      .Property("IsEmpty", &Self::IsEmpty)
      .Property("IsLoading", &Self::IsLoading)
      .Action("TakeAllReward", &Self::TakeAllReward);
}

void Self::OnStart() {
  AnItemsTab::OnStart();
  StartRoutine(RepopulateLater(), Existence());
}

// Tied to the tab's existence and not to its activation, so it can wake while the tab is hidden;
// the check after the wait then leaves the filling to the next activation.
engine::Routine Self::RepopulateLater() {
  for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame{};
  if (Game::HasState() && IsActive()) PopulateItems();
}

void Self::ActivateCore(const std::any&) {
  if (_infiniteScroll) {
    _infiniteScroll->ListenDrag(
        Activation(), [this](const engine::PointerEvent& event) { _cards.OnStartDrag(event.position.y); },
        [this](const engine::PointerEvent& event) {
          if (_infiniteScroll) _cards.OnEndDrag(event.position.y, *_infiniteScroll);
        });
  }
  // Marks left from an earlier activation mean that the cards still stand, so they are shown again
  // without a request.
  if (_cards.HasMarks()) {
    MakeBindReadyAndRebindAll();
    return;
  }
  _cards.CreateMarks();
  PopulateItems();
}

void Self::OnClose() {
  // Without this the next activation would take the old cards as current and not ask the server.
  _cards.ClearMarks();
  AnItemsTab::OnClose();
}

void Self::PopulateItems() {
  // Cleared before the request, so that the top panel hides and TakeAllReward has nothing to send
  // until the reply comes.
  currentActiveSubscription.reset();
  allCurrentActiveSubscriptions.reset();
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  _waiting = true;
  // Shows the loading state, which IsLoading derives from the flag just set.
  RebindAll();
  rpc->GetCurrentSubscription({})->Then(Activation(), [this](const Ref<SubscriptionResponse>& reply) { Fill(reply); });
}

// Runs for an empty or null reply too: the offers are then listed with none of them held.
void Self::Fill(const Ref<SubscriptionResponse>& reply) {
  _waiting = false;
  _filled = true;
  const bool active = reply && !reply->Subscriptions.empty();
  _data = State().BankOffersManager().GetSubscriptionCurrentOffers();
  Log::Message("Items subscription offers amount:" + std::to_string(_data.size()));
  if (active) Log::Message("Items subscription info amount:" + std::to_string(reply->Subscriptions.size()));
  std::vector<SubsciprionOfferFullData> entries;
  // One moment for all entries, so that their countdowns start together and the order found by the
  // sort below stays true as time passes.
  const LocalTicks now = Now();
  for (const auto& offer : _data) {
    SubsciprionOfferFullData entry{.offer = offer};
    if (active && offer) {
      const auto held = std::ranges::find_if(reply->Subscriptions, [&](const Ref<SubscriptionInfo>& info) {
        return info && info->BankOffer && info->BankOffer->OfferId == offer->OfferId;
      });
      if (held != reply->Subscriptions.end()) {
        entry.info = *held;
        // A held subscription shows the offer that came with it in place of the listed one with
        // the same id.
        entry.offer = (*held)->BankOffer;
      }
      entry.itemCreateTime = now;
    }
    entries.push_back(entry);
  }
  // A separate list, so that sorting by time leaves the cards in the order of the offers. Entries
  // without info are left out, which lets the sort and TakeAllReward use info unchecked.
  std::vector<SubsciprionOfferFullData> held;
  for (const auto& entry : entries)
    if (entry.info) held.push_back(entry);
  std::ranges::stable_sort(held, {},
                           [](const SubsciprionOfferFullData& entry) { return entry.info->TicksLeftToReceiveLoot; });
  if (!held.empty()) {
    // The smallest time left comes first: of 500, 0 and 300 ticks the panel gets the one with 0.
    currentActiveSubscription = held.front();
    allCurrentActiveSubscriptions = held;
  }
  // The list's room: below the top panel while it shows.
  if (rectScroolView) {
    auto& rect = rectScroolView->Transform();
    // The same value goes into position and size. With the pivot at the top edge, -125 lowers the
    // top by 125 and takes 125 off the height, so the bottom edge stays where it was.
    const float y = currentActiveSubscription ? -sizeTopPanel : -10;
    rect.SetPivot({rect.Pivot().x, 1});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    rect.SetSizeDelta({rect.SizeDelta().x, y});
  }
  // An empty list leaves no card of an earlier fill to be tapped: the list is rebuilt empty.
  _cards.DestroyCards();
  // The cards' callbacks hold a handle and test it, so a tap that arrives after the tab is gone
  // does nothing.
  const auto self = engine::HandleOf(*this);
  for (std::size_t i = 0; i < entries.size() && _itemTemplate && _infiniteScroll; ++i) {
    auto object = _cards.AddCard(_itemTemplate->ObjectHandle(), _infiniteScroll->content);
    auto card = object ? object->GetComponent<BankSubscriptionItemView>() : nullptr;
    if (!card) continue;
    const int index = static_cast<int>(i);
    card->Init(entries[i], false);
    // The entry is copied into the callback, since the local list ends with this method.
    card->OnClick = [self, entry = entries[i]] {
      if (self) self->OnCLickOffer(entry);
    };
    card->RefreshContent = [self, index] {
      if (self) self->RefreshContent(index);
    };
  }
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  MakeBindReadyAndRebindAll();
}

void Self::UpdateOffers() {
  // Marks are remade only where some exist. Making them on a closed tab would let its next
  // activation pass as already filled.
  if (_cards.HasMarks()) _cards.CreateMarks();
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  PopulateItems();
}

void Self::RefreshContent(int index) { _cards.RefreshContent(index, _infiniteScroll.Get()); }

// The entry decides what a tap does: without info it starts a purchase, with info it asks for that
// subscription's reward.
void Self::OnCLickOffer(const SubsciprionOfferFullData& entry) {
  if (!entry.info) {
    // The tab hears no offer pushes: a subscription bought shows as held once the tab asks again.
    BankPurchase::Buy(entry.offer, [self = engine::HandleOf(*this)] {
      if (!self) return;
      if (self->IsActive()) {
        self->UpdateOffers();
      } else {
        // A hidden tab is not filled now; with its marks gone, the next activation asks the
        // server.
        self->_cards.ClearMarks();
      }
    });
    return;
  }
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<SubscriptionRequest>();
  request->Ids.push_back(entry.info->Id);
  rpc->OpenSubscriptionLoot(request)->Then(Activation(), [this](const Ref<Void>&) { UpdateOffers(); });
  const auto& offer = entry.info->BankOffer;
  if (offer) {
    const std::uint32_t days = offer->Subscription ? offer->Subscription->RecurringRewardsCount : 0;
    // Logged when the request is sent, not when it succeeds, with the same day count as the card
    // shows: 6 recurring rewards are logged as 7.
    Analytics::LogTakeSubscriptionsReward(std::string(EnumName(offer->BundleType2)),
                                          static_cast<std::int32_t>(days) + 1);
  }
}

void Self::TakeAllReward() {
  if (!allCurrentActiveSubscriptions || allCurrentActiveSubscriptions->empty()) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<SubscriptionRequest>();
  // Sends the id of each held subscription, including those whose time has not yet come.
  for (const auto& entry : *allCurrentActiveSubscriptions) request->Ids.push_back(entry.info->Id);
  rpc->OpenSubscriptionLoot(request)->Then(Activation(), [this](const Ref<Void>&) { UpdateOffers(); });
}

bool Self::IsCanTakeRewad() const {
  // Checking the first is enough: it has the least time left, so while it is not ready no other
  // one is.
  return currentActiveSubscription && currentActiveSubscription->CanTakeReward(Now());
}

std::string Self::TimerRecoverReward() const {
  return currentActiveSubscription ? currentActiveSubscription->GetTimeRecoverReward(Now()) : std::string("- - -");
}

std::uint32_t Self::GetCompletedNotificationsCount() const {
  // The tab bar reads the count whether or not the tab shows.
  if (!Game::HasState()) return 0;
  // Counted by the state's manager and not from this tab's entries, which may not have been filled
  // yet.
  return State().BankOffersManager().CanTakeRewardSubscrabsionsAmount();
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>&) {
  return _cards.GetListItem(index);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BankSubscriptions_Tab)
