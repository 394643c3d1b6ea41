// BankOffersManager: the bank's current offers as the server last sent them (the login snapshot, then every push
// BankOffersUpdated), the questions the bank screens and the HUD ask of them, the request for new offers, and the
// bank's refresh flag. Buying an offer is not its business: the screens hand the offer to the purchase service.
//
// Once per login it opens the bundle window on the special offer by itself: when the purchase service is ready,
// at once in the city, else at the first change of the daily bonus. The attempt is made once even when it opens
// nothing (a tutorial runs, the check-in is open, no special offer). The held record is the one received, not a
// copy. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/forward.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"

namespace orbisk {

class ClientChestManager;
class FrameDispatcher;
class IStateSwitcher;
class IStateUi;
class PurchaseReadiness;

class BankOffersManager {
 public:
  struct Links {
    RpcSource Rpc;
    // The current game state; without it the player counts as outside the city.
    IStateSwitcher* States = nullptr;
    // Ends the automatic attempt on its next pass; without it the attempt ends at once.
    FrameDispatcher* Frames = nullptr;
    // Whether a guided tutorial runs; none counts as no tutorial.
    std::function<bool()> TutorialInProgress;
    // The purchase service's readiness; without it no automatic attempt is made.
    PurchaseReadiness* Purchases = nullptr;
  };

  // `ui`, `chests` and what `links` points to must outlive the manager.
  BankOffersManager(const Lifetime& lifetime, IStateUi& ui, ClientChestManager& chests, Links links);
  BankOffersManager(const BankOffersManager&) = delete;
  BankOffersManager& operator=(const BankOffersManager&) = delete;

  // The snapshot's offers and every push BankOffersUpdated: stored, then the event fires. A null record is ignored.
  void BankOffersChanged(const Ref<BankOffers>& offers);
  void ListenBankOffersChanged(const Lifetime& lifetime, std::function<void(const Ref<BankOffers>&)> handler);

  const Ref<BankOffers>& CurrentOffers() const noexcept { return _currentOffers; }
  // Empty while no record is held.
  std::vector<Ref<BankOffer>> GetCurrentOffers() const;
  std::vector<Ref<BankOffer>> GetSubscriptionCurrentOffers() const;
  // A new list each call: the offers of the newer list when the record has one (an entry without an offer gives an
  // empty element), else the single older offer when present. Never fails.
  std::vector<Ref<BankOffer>> GetSpecialOffers() const;
  // 0 while no record is held; a negative count reads as its unsigned value.
  std::uint32_t CanTakeRewardSubscrabsionsAmount() const;

  // Asks the server for new offers; they come back as a push. A refusal shows its error. One request per call.
  void UpdateAllOffers();
  void UpdateOffers() { UpdateAllOffers(); }

  bool IsOffersRefreshEnabled() const noexcept { return _isOffersRefreshEnabled; }
  void SetIsOffersRefreshEnabled(bool value) noexcept { _isOffersRefreshEnabled = value; }

  // Whether the one automatic attempt of this login is still pending.
  bool FirstOpenPending() const { return !_firstOpenMade && !_firstOpenLifetime.Lifetime().IsTerminated(); }

 private:
  void CheckGameState();
  void OpenBundleDetailTab();

  Lifetime _lifetime;
  IStateUi& _ui;
  ClientChestManager& _chests;
  Links _links;
  Ref<BankOffers> _currentOffers;
  LifetimeDefinition _firstOpenLifetime;
  bool _isOffersRefreshEnabled = false;
  bool _firstOpenMade = false;
  ManagerEvent<Ref<BankOffers>> _offersChanged;
};

}  // namespace orbisk
