/*
 * Holds the latest offers record, answers questions from it and tells listeners when it is
 * replaced. A separate path runs from the purchase readiness signal through CheckGameState to
 * OpenBundleDetailTab, which makes the automatic attempt. That path has its own lifetime, nested
 * in the manager's, so its registrations can end while the offers go on being served.
 */
#include "state/bank_offers_manager.h"

#include "core/catch.h"
#include "core/frame_dispatcher.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "protocol/messages.h"
#include "services/analytics/analytics.h"
#include "state/client_chest_manager.h"
#include "state/purchase_readiness.h"
#include "state/state_ui.h"

namespace orbisk {

BankOffersManager::BankOffersManager(const Lifetime& lifetime, IStateUi& ui, ClientChestManager& chests, Links links)
    : _lifetime(lifetime),
      _ui(ui),
      _chests(chests),
      _links(std::move(links)),
      _firstOpenLifetime(Lifetimes::Define(lifetime)),
      _offersChanged(lifetime, "Exception while firing event BankOffersManager->BankOffersChanged: {0}") {
  if (_links.Purchases) _links.Purchases->ListenReady(_firstOpenLifetime.Lifetime(), [this] { CheckGameState(); });
}

void BankOffersManager::BankOffersChanged(const Ref<BankOffers>& offers) {
  if (!offers) return;
  // Stored before the event fires, so a handler that calls the getters already reads the new
  // record.
  _currentOffers = offers;
  Analytics::LogSpecialOfferEvent(offers->SpecialOfferId);
  for (const auto& special : offers->SpecialOffersV2) {
    if (special) Analytics::LogSpecialOfferEvent(special->SpecialOfferId);
  }
  _offersChanged.Fire(offers);
}

void BankOffersManager::ListenBankOffersChanged(const Lifetime& lifetime,
                                                std::function<void(const Ref<BankOffers>&)> handler) {
  _offersChanged.Subscribe(lifetime, std::move(handler));
}

std::vector<Ref<BankOffer>> BankOffersManager::GetCurrentOffers() const {
  return _currentOffers ? _currentOffers->Offers : std::vector<Ref<BankOffer>>{};
}

std::vector<Ref<BankOffer>> BankOffersManager::GetSubscriptionCurrentOffers() const {
  return _currentOffers ? _currentOffers->SubscriptionOffers : std::vector<Ref<BankOffer>>{};
}

std::vector<Ref<BankOffer>> BankOffersManager::GetSpecialOffers() const {
  std::vector<Ref<BankOffer>> offers;
  if (!_currentOffers) return offers;
  Catch::Error(
      [&] {
        // A decoded record always carries the newer list, so an empty one gives no special offers.
        for (const auto& entry : _currentOffers->SpecialOffersV2) {
          // A null entry still adds an empty element, which keeps positions equal to those in
          // SpecialOffersV2.
          offers.push_back(entry ? entry->SpecialOffer : Ref<BankOffer>());
        }
      },
      "{0}");
  return offers;
}

// A count of -1 comes out as 4294967295, so a caller must not take a large result for a real
// amount.
std::uint32_t BankOffersManager::CanTakeRewardSubscrabsionsAmount() const {
  return _currentOffers ? static_cast<std::uint32_t>(_currentOffers->AvailableSubscriptionCount) : 0;
}

void BankOffersManager::UpdateAllOffers() {
  ActionServiceClient* rpc = CurrentRpc(_links.Rpc);
  if (!rpc) throw InvalidOperationError("There is no connection to ask for new offers");
  // The reply is used only for a refusal; the held record stays as it is until BankOffersChanged
  // is called.
  rpc->UpdateOffers({})->Then(_lifetime, [this](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) _ui.ShowError(ack->ErrorMessageId);
  });
}

void BankOffersManager::CheckGameState() {
  if (_links.States && _links.States->CurrentState() == GameState::City) {
    OpenBundleDetailTab();
    return;
  }
  // Every later change calls OpenBundleDetailTab until the lifetime ends; the state is not checked
  // again.
  _chests.ListenDailyBonusChange(_firstOpenLifetime.Lifetime(), [this] { OpenBundleDetailTab(); });
}

void BankOffersManager::OpenBundleDetailTab() {
  // The lifetime ends a pass later; a second daily-bonus change in between finds the attempt made.
  if (_firstOpenMade || _firstOpenLifetime.Lifetime().IsTerminated()) return;
  // Set before the window opens, so a nested call made while it opens returns at the check above.
  _firstOpenMade = true;
  const bool tutorial = _links.TutorialInProgress && _links.TutorialInProgress();
  if (!tutorial && !_chests.CanCheckInToday() && _currentOffers && _currentOffers->SpecialOffer) {
    _ui.OpenBundleDetail(_currentOffers->SpecialOffer);
    Analytics::LogOpenShop("BundleDetail", "Automatic");
  }
  // Both registrations end with this lifetime, so no second attempt follows in this login.
  if (_links.Frames) {
    // This may be running inside a callback registered on the very lifetime to be ended, so the
    // end waits for the dispatcher. The copied game lifetime is tested before any member is
    // touched, since the manager may be gone by then.
    _links.Frames->DispatchLater([this, game = _lifetime] {
      if (!game.IsTerminated()) _firstOpenLifetime.Terminate();
    });
  } else {
    _firstOpenLifetime.Terminate();
  }
}

}  // namespace orbisk
