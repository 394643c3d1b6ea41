// The shops' buy-and-use of an article for gold and the use of an owned booster, with their analytics: "click_buy",
// the request, then the use ("activated_shield" for a shield booster, "use_item" otherwise) and "buy_item_gmoney", or
// the reply's error and "error_buy_item". A booster first asks whether it may replace the running one of its kind;
// declining sends nothing. Replies end with `lifetime`.
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::BoosterPurchase {

// The use of `croppedId` as the analytics name it.
void LogApplied(const std::string& croppedId);
// Buys `article` for gold under `id` and uses it at once; `success` runs on the server's yes.
void BuyAndApply(const Lifetime& lifetime, const Ref<ShopItemDescriptor>& article, const std::string& id,
                 std::function<void()> success);
// As BuyAndApply for a booster, after the replacement question; `allowed` runs before the request is sent.
void BuyAndApplyBooster(const Lifetime& lifetime, const Ref<ShopItemDescriptor>& article,
                        std::function<void()> allowed = {});
// Uses an owned booster after the replacement question; `allowed` runs before the request is sent.
void ApplyBooster(const Lifetime& lifetime, const std::string& croppedId, std::function<void()> allowed = {});

}  // namespace orbisk::BoosterPurchase
