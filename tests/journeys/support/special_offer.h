// The bank's offers as their push brings them, with one special offer of the first price tier ending at the moment
// given: what the HUD's side column shows as the offer and its end.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::journeys {

inline BankOffers OneSpecialOffer(std::int64_t endUtcTicks) {
  auto offer = MakeRef<BankOffer>();
  offer->OfferId = 7;
  offer->PriceTier = PriceTier::Price1;
  offer->PriceTierBeforeDiscount = PriceTier::Price1;
  offer->Type_Obsolete = BankItemType_Obsolete::Bundle;
  offer->EndTimeUtc = endUtcTicks;
  BankOffers offers;
  offers.SpecialOffersV2.push_back(MakeRef<SpecialOfferData>());
  offers.SpecialOffersV2.front()->SpecialOffer = offer;
  return offers;
}

}  // namespace orbisk::journeys
