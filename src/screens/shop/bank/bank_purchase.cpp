/*
 * Takes an offer through a yes/no dialog to the store and reports a refusal. The price is read
 * first because the question quotes it; the later steps run as callbacks, which hold the offer
 * themselves.
 */
#include "screens/shop/bank/bank_purchase.h"

#include "core/text_format.h"
#include "game/game.h"
#include "model/items/bank_offer_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/messages.h"
#include "services/purchases/purchase_service.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk::BankPurchase {

void Buy(const Ref<BankOffer>& offer, std::function<void()> onTaken) {
  auto* store = PurchaseService::Current();
  // No store, no offer and no price all end as an empty value, so one check covers the three and
  // the offer is not null below it.
  const auto price = store && offer ? store->PriceText(*offer) : std::nullopt;
  if (!price) {
    WidgetServices::ShowError(LocalizationTerms::Get("Bank_PurchaseUnavailable"));
    return;
  }
  YesNoContent::Data data;
  data.title = BankOfferEx::GetLocalizedTitle(*offer).value_or(LocalizationTerms::Get("Bank_BuyTitle"));
  data.content = Format(LocalizationTerms::Get("Bank_BuyQuestion"), *price);
  data.yesText = LocalizationTerms::Get("Bank_Buy");
  data.acceptEvent = [offer, onTaken = std::move(onTaken)] {
    // Looked up again, as the dialog may have been open for a long time since the first look.
    auto* service = PurchaseService::Current();
    if (!service) return;
    // The purchase stands whatever screen is shown when the store answers.
    service->Buy(Game::Lifetime(), *offer)->Then(Game::Lifetime(), [onTaken](bool taken) {
      if (!taken) {
        WidgetServices::ShowError(LocalizationTerms::Get("Bank_PurchaseFailed"));
        return;
      }
      if (onTaken) onTaken();
    });
  };
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp, data);
}

}  // namespace orbisk::BankPurchase
