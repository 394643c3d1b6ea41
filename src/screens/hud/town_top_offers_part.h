// TownTopOffersPart: the offers' side of the HUD's top panel (templates Hud/Parts/Offers and Hud/Parts/ShopButton):
// the shop with the subscription rewards to take, the bank's special offer while it lists one (its end as a local
// date and time; an ended one asks for fresh offers once per offers record), and the alliance halls' cycle (outside
// the halls' peace always, in it in its last day, with the time left and the shield while it is up).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/routine.h"
#include "protocol/messages.h"
#include "screens/hud/hud_part.h"

namespace orbisk {

class TownTopOffersPart : public HudPart {
 public:
  static void Describe(engine::Members<TownTopOffersPart>& members);

  // A special offer is listed and the first is not empty.
  bool SpecialOffer() const;
  // The first special offer's end as a local date and time; a passed end asks for fresh offers, once per offers.
  std::string SpecialOfferTimer() const;
  std::uint32_t CountSubscriptionComlitedNumber() const;
  bool ShowAllianceHallIcon() const;
  // The time left in the alliance halls' cycle, with seconds; empty without one.
  std::string AllianceHallsTimer() const;
  bool IsAllianceHallShielded() const;
  // The halls' cycle shows: outside the halls' peace (state 1) always, in it only in its last day.
  static bool ShowAllianceHallCycle(const CalendarItemData* cycle, std::int64_t nowUtcTicks);

  void OpenStore();
  void OpenBoostersShop();
  void OpenBankSpecialOffer();
  void OpenAllianceHalls();

 protected:
  void Listen(PlayerState& state, const Lifetime& part) override;
  void OnStart() override;
  void OnEnabled() override;

 private:
  // Reads the special offer's end again once it has passed.
  void WatchSpecialOfferEnd();
  engine::Routine AtSpecialOfferEnd(double seconds);

  engine::RoutineHandle _endWatch;
  // The offers for which fresh ones were asked because the special offer had ended.
  mutable const BankOffers* _refreshAskedFor = nullptr;
};

}  // namespace orbisk
