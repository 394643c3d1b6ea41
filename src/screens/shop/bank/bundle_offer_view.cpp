/*
 * Puts a bank offer on its card: Init takes the price text from the purchase service once, and the
 * bound properties read that stored text until the next Init.
 */
#include "screens/shop/bank/bundle_offer_view.h"

#include "engine/templates/component_members.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_item.h"
#include "services/purchases/purchase_service.h"

namespace orbisk {

using Self = BundleOfferView;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<BankOfferCard>()
      .Field("_goldPack", &Self::_goldPack)
      .Property("IsTimeLimited", &Self::IsTimeLimited)
      .ForCode()
      .Property("TimeLimit", &Self::TimeLimit)
      .ForCode()
      .Property("CurrentOfferPriceText", &Self::CurrentOfferPriceText)
      .Property("IsPriceAvailable", &Self::IsPriceAvailable);
}

void Self::Init(const Ref<BankOffer>& item, bool isLootOpened) {
  const auto* store = PurchaseService::Current();
  // Without a store or an offer the price stays unset, which makes IsPriceAvailable false and the
  // price text empty.
  _price = store && item ? store->PriceText(*item) : std::nullopt;
  if (_goldPack) _goldPack->Init(item);
  InitCard(item, isLootOpened);
}

// Gives EndTimeUtc as plain digits, not as a formatted time.
std::string Self::TimeLimit() const { return Offer() ? std::to_string(Offer()->EndTimeUtc) : std::string(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BundleOfferView)
