// SubsciprionOfferFullData and BankSubscriptionItemView: a listed subscription offer with the player's running
// subscription of it when there is one, and its card. The time to the next reward is counted from the moment the
// entry was made from the server's reply, signed: it goes below zero once the reward can be taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ref.h"
#include "gamedata/local_ticks.h"
#include "model/text/rich_text.h"
#include "protocol/forward.h"
#include "screens/shop/bank/bank_offer_card.h"

namespace orbisk {

struct SubsciprionOfferFullData {
  Ref<BankOffer> offer;
  Ref<SubscriptionInfo> info;
  // When the entry was made from a reply; zero when made without one.
  LocalTicks itemCreateTime{0};

  // Ticks left to the next reward at `now`; 0 without a running subscription.
  std::int64_t CurrentTikcsRecoveryReward(LocalTicks now) const;
  std::string GetTimeRecoverReward(LocalTicks now) const;
  bool CanTakeReward(LocalTicks now) const { return info && CurrentTikcsRecoveryReward(now) < 1; }
};

class BankSubscriptionItemView : public BankOfferCard {
 public:
  static void Describe(engine::Members<BankSubscriptionItemView>& members);
  static constexpr const char* COLOR_Bold = "AD9153";

  BankSubscriptionItemView() = default;
  BankSubscriptionItemView(const BankSubscriptionItemView& other) : BankOfferCard(other) {}

  void Init(const SubsciprionOfferFullData& item, bool isLootOpened);
  const std::optional<SubsciprionOfferFullData>& FullData() const noexcept { return _fullSubscriptionInfo; }

  std::string SubscriptionDayWorkText() const;
  bool IsBuyed() const;
  bool IsNotBuyed() const { return !IsBuyed(); }
  bool IsCanOpenLoot() const;
  bool IsPriceAvailable() const;
  std::string CurrentOfferPriceText() const;
  std::string TimerOfTakeReward() const;
  bool IsShowBoostInfo() const;
  RichText InfoRewardOfResources() const;
  RichText InfoRewardOfBooster() const;

 private:
  std::optional<SubsciprionOfferFullData> _fullSubscriptionInfo;
  std::optional<std::string> _price;
};

}  // namespace orbisk
