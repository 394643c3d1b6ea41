// BundleOfferView: the card of one bank offer, in the offers tab's list and the bundle detail tab: the shared face
// of BankOfferCard, the offer's price and its buy button (OnClick, set by the host). An offer without contents (a
// gold pack) shows its gold-pack face, a BankItem.
#pragma once

#include <optional>
#include <string>

#include "screens/shop/bank/bank_offer_card.h"

namespace orbisk {

class BankItem;

class BundleOfferView : public BankOfferCard {
 public:
  static void Describe(engine::Members<BundleOfferView>& members);

  BundleOfferView() = default;
  BundleOfferView(const BundleOfferView& other) : BankOfferCard(other), _goldPack(other._goldPack) {}

  engine::Handle<BankItem> _goldPack;

  void Init(const Ref<BankOffer>& item, bool isLootOpened);

  bool IsTimeLimited() const noexcept { return false; }
  std::string TimeLimit() const;
  std::string CurrentOfferPriceText() const { return _price.value_or(std::string()); }
  bool IsPriceAvailable() const noexcept { return _price.has_value(); }

 private:
  std::optional<std::string> _price;
};

}  // namespace orbisk
