/*
 * Fills the tab from the bank offers manager and closes the window once no special offer is left.
 * Activation, a change of the bank's offers and an accepted refresh all end in UpdateSpecialOffer,
 * which takes the list anew and then rebinds. The refresh button, its hint and its countdown read
 * one shared pause against the game's clock.
 */
#include "screens/shop/bank/bundle_detail_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_terms.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_purchase.h"
#include "screens/shop/bank/bundle_offer_view.h"
#include "state/bank_offers_manager.h"
#include "state/player_state.h"
#include "ui/binding/collection_binder.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = BundleDetailTab;

namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

}  // namespace

// The availability is found as it is read, and a change of it is raised then.
void Self::RaiseRefreshChanged() const { const_cast<Self*>(this)->RaisePropertyChanged("IsRefreshEnabled"); }

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Property("Offers", &Self::Offers)
      .Property("IsRefreshEnabled", &Self::IsRefreshEnabled)
      .Property("RefreshWillEnabledText", [](const Self& self) { return self.RefreshWillEnabledText().Markup(); })
      .Property("RefreshWillEnabledButtonText", &Self::RefreshWillEnabledButtonText)
      .Action("UpdateOffers", &Self::UpdateOffers)
      .Action("InitSpecialOffer", &Self::InitSpecialOffer);
}

void Self::OnStart() {
  Tab::OnStart();
  // The pause reads the clock, so it starts here only if the game has a time source by now;
  // ActivateCore calls StartOnce in either case.
  if (Game::HasTimeSource()) _refresh.Start(Now());
}

void Self::Open(const Ref<BankOffer>& item) {
  _items = {item};
  OpenWindow({});
}

void Self::ActivateCore(const std::any&) {
  _refresh.StartOnce(Now());
  // The listener captures a bare `this`, so it is tied to the activation's lifetime.
  State().BankOffersManager().ListenBankOffersChanged(Activation(),
                                                      [this](const Ref<BankOffers>&) { UpdateSpecialOffer(); });
  UpdateSpecialOffer();
  MakeBindReadyAndRebindAll();
}

void Self::UpdateSpecialOffer() {
  _items.clear();
  _items = State().BankOffersManager().GetSpecialOffers();
  // Only the first entry is tested: an empty list and a null first offer both count as nothing
  // left to show.
  if (!_items.empty() && _items.front()) {
    RebindAll();
    return;
  }
  if (auto* window = ParentWindow()) window->CloseSelf();
}

void Self::InitSpecialOffer(const CollectionRow& row) {
  auto card = row.row ? row.row->GetComponent<BundleOfferView>() : engine::Handle<BundleOfferView>{};
  const auto* offer = std::any_cast<Ref<BankOffer>>(&row.element);
  if (!card || !offer || !*offer) return;
  card->Init(*offer, false);
  // The click holds its own reference to the offer, so it buys the one this card was set up with
  // even after _items is replaced.
  card->OnClick = [item = *offer] { BankPurchase::Buy(item); };
}

Collection Self::Offers() const { return _items.empty() ? Collection() : Collection::Of(_items); }

void Self::UpdateOffers() {
  // The pause starts before the request and whatever its outcome, and the rebind shows the button
  // shut at once.
  _refresh.Start(Now());
  RebindAll();
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  rpc->UpdateOffers({})->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      UpdateSpecialOffer();
      return;
    }
    // A refusal shows its error and keeps the listed offers; an empty reply shows nothing.
    if (ack) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

bool Self::IsRefreshEnabled() const {
  return _refresh.IsEnabled(Now(), [this] { RaiseRefreshChanged(); });
}

RichText Self::RefreshWillEnabledText() const {
  return _refresh.Hint(Now(), [this] { RaiseRefreshChanged(); });
}

std::string Self::RefreshWillEnabledButtonText() const {
  if (IsRefreshEnabled()) return LocalizationTerms::Get("Refresh");
  return BankRefreshPause::TimeLeft(_refresh.Next(), Now());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BundleDetailTab)
