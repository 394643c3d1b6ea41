/*
 * Picks a localization key from the offer's bundle kind in one switch and looks it up once at the
 * end.
 */
#include "model/items/bank_offer_ex.h"

#include "core/errors.h"
#include "model/localization/localization_terms.h"

namespace orbisk::BankOfferEx {

std::optional<std::string> GetLocalizedTitle(const BankOffer& offer) {
  // The keys are written out because they do not follow the enumerator names by one pattern:
  // RelicsBundle uses RelicBundle_Title, SubscriptionGold uses SubscriptionGoldBundle_Title.
  const char* term = nullptr;
  switch (offer.BundleType2) {
    case BankBundleType2::MilitaryBundle: term = "MilitaryBundle_Title"; break;
    case BankBundleType2::CraftBundle: term = "CraftBundle_Title"; break;
    case BankBundleType2::EconomyBundle: term = "EconomyBundle_Title"; break;
    case BankBundleType2::GeneralBundle: term = "GeneralBundle_Title"; break;
    case BankBundleType2::BoosterBundle: term = "BoosterBundle_Title"; break;
    case BankBundleType2::GoldBundle: term = "GoldBundle_Title"; break;
    case BankBundleType2::SubscriptionResources: term = "SubscriptionResourcesBundle_Title"; break;
    case BankBundleType2::SubscriptionSilver: term = "SubscriptionSilver_Title"; break;
    case BankBundleType2::SubscriptionGold: term = "SubscriptionGoldBundle_Title"; break;
    case BankBundleType2::SubscriptionThief: term = "SubscriptionThiefBundle_Title"; break;
    case BankBundleType2::RelicsBundle: term = "RelicBundle_Title"; break;
    // Returns here instead of leaving term null, because a null term after the switch means a
    // value with no case, which throws.
    case BankBundleType2::UndefinedBundleType: return std::nullopt;
  }
  if (!term) throw ArgumentOutOfRangeError("BundleType2", std::to_string(static_cast<int>(offer.BundleType2)));
  return LocalizationTerms::Get(term);
}

}  // namespace orbisk::BankOfferEx
