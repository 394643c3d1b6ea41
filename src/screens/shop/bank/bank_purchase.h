// BankPurchase: buying a bank offer from its card. The player is asked, with the offer's title and price, whether
// to buy it; on yes the offer goes to the store (PurchaseService), whose notice makes the server grant it and push
// what it gave. A purchase that the store cannot take, or refuses, is reported in the error dialog; one that cannot
// even be asked (no store, no price) is reported without asking.
#pragma once

#include <functional>

#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk::BankPurchase {

// `onTaken` runs once the store has taken the purchase.
void Buy(const Ref<BankOffer>& offer, std::function<void()> onTaken = {});

}  // namespace orbisk::BankPurchase
