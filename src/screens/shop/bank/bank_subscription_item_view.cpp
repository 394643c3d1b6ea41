/*
 * Turns a subscription offer, and the player's running subscription of it if there is one, into
 * the texts and flags that the card binds. Init stores the entry and its price, then lets the base
 * card show the offer; the getters work from these. Whatever depends on time is worked out from
 * the game's clock at each read, so the timer and the ready state move on without a new Init.
 */
#include "screens/shop/bank/bank_subscription_item_view.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/inventory_item_ex.h"
#include "protocol/messages.h"
#include "services/purchases/purchase_service.h"

namespace orbisk {

using Self = BankSubscriptionItemView;

namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

RichText Bold(const std::string& text) { return RichText::Colored(text, std::string_view("#AD9153")); }

}  // namespace

// The due moment is the entry's creation plus the ticks the server gave: made at 1000 with 500
// left, it is due at 1500, so 1200 gives 300 and 1600 gives -100. An entry with info needs its
// creation time set too, since the 0 returned without one counts as ready in CanTakeReward.
std::int64_t SubsciprionOfferFullData::CurrentTikcsRecoveryReward(LocalTicks now) const {
  if (!info || itemCreateTime == LocalTicks{0}) return 0;
  // A count too large for a signed value is held at the maximum; wrapped to a negative one it
  // would read as a reward already due.
  const auto due = TimeSpan::Add(itemCreateTime.Ticks(), SaturatingCast<std::int64_t>(info->TicksLeftToReceiveLoot));
  return TimeBetween(now.Ticks(), due).Ticks();
}

std::string SubsciprionOfferFullData::GetTimeRecoverReward(LocalTicks now) const {
  if (!info || itemCreateTime == LocalTicks{0}) return "- - -";
  return DataFormatEx::OfTickToTimerStr(CurrentTikcsRecoveryReward(now));
}

void Self::Describe(engine::Members<Self>& members) {
  members.Base<BankOfferCard>()
      .Property("SubscriptionDayWorkText", &Self::SubscriptionDayWorkText)
      .Property("IsBuyed", &Self::IsBuyed)
      .Property("IsNotBuyed", &Self::IsNotBuyed)
      .Property("IsCanOpenLoot", &Self::IsCanOpenLoot)
      .Property("IsPriceAvailable", &Self::IsPriceAvailable)
      .Property("CurrentOfferPriceText", &Self::CurrentOfferPriceText)
      .Property("TimerOfTakeReward", &Self::TimerOfTakeReward)
      .Property("IsShowBoostInfo", &Self::IsShowBoostInfo)
      .Property("InfoRewardOfResources", [](const Self& self) { return self.InfoRewardOfResources().Markup(); })
      .Property("InfoRewardOfBooster", [](const Self& self) { return self.InfoRewardOfBooster().Markup(); });
}

void Self::Init(const SubsciprionOfferFullData& item, bool isLootOpened) {
  _fullSubscriptionInfo = item;
  const auto* store = PurchaseService::Current();
  // Asked once for each Init, so a price that the store learns later shows only after the next
  // fill.
  _price = store && item.offer ? store->PriceText(*item.offer) : std::nullopt;
  // Comes last because it rebinds the card, and the bound getters read the entry and the price set
  // above.
  InitCard(item.offer, isLootOpened);
}

std::string Self::SubscriptionDayWorkText() const {
  const auto& offer = Offer();
  const std::uint32_t count = offer && offer->Subscription ? offer->Subscription->RecurringRewardsCount : 0;
  // One more than the recurring count, so 6 gives 7 and an offer without subscription data gives
  // 1. The count is widened before the addition so that its largest value does not wrap to 0.
  return Format(LocalizationTerms::Get("Subscriptions_Days"), static_cast<std::int64_t>(count) + 1);
}

bool Self::IsBuyed() const { return _fullSubscriptionInfo && _fullSubscriptionInfo->info; }

bool Self::IsCanOpenLoot() const { return IsBuyed() && _fullSubscriptionInfo->CanTakeReward(Now()); }

// For a held subscription this tells whether the reward is ready, whatever the store says; only
// one not yet held depends on the price.
bool Self::IsPriceAvailable() const { return IsBuyed() ? IsCanOpenLoot() : _price.has_value(); }

std::string Self::CurrentOfferPriceText() const {
  // A held subscription with its reward ready passes the check even without a price, hence the
  // empty fallback.
  return IsPriceAvailable() ? _price.value_or(std::string()) : std::string();
}

std::string Self::TimerOfTakeReward() const {
  return _fullSubscriptionInfo ? _fullSubscriptionInfo->GetTimeRecoverReward(Now()) : std::string("- - -");
}

bool Self::IsShowBoostInfo() const {
  const auto& offer = Offer();
  return offer && offer->ItemsToActivateAtStart && !offer->ItemsToActivateAtStart->Items.empty();
}

RichText Self::InfoRewardOfResources() const {
  return RichText::Format(RichText::Term("Subscription_RewardInfoResources"), Bold(SubscriptionDayWorkText()));
}

// Starts with the sentence about the days and adds one line for each booster that the game data
// knows, made of a plus sign, the value in colour and the name. Before the game data is loaded the
// sentence stands alone.
RichText Self::InfoRewardOfBooster() const {
  RichText text = RichText::Format(RichText::Term("Subscription_RewardInfoBoster"), Bold(SubscriptionDayWorkText()));
  const auto& offer = Offer();
  if (!offer || !offer->ItemsToActivateAtStart || !Game::HasData()) return text;
  for (const auto& item : offer->ItemsToActivateAtStart->Items) {
    if (!item) continue;
    Ref<BoosterDescriptor> booster;
    try {
      // An unknown id throws; catching it here, inside the loop, drops that one booster and keeps
      // the rest of the list.
      booster = Game::Data().GetBooster(InventoryItemEx::CroppedId(*item));
    } catch (const KeyNotFoundError&) {
      continue;
    }
    if (!booster) continue;
    const std::string value = booster->Value ? BoostValueEx::GetStringValue(*booster->Value) : std::string();
    text += RichText("\n") + RichText("+") + Bold(value) + RichText(" ") +
            RichText::Plain(BoosterDescriptorEx::GetLocalizedName(*booster));
  }
  return text;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BankSubscriptionItemView)
