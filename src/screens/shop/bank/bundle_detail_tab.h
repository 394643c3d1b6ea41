// BundleDetailTab: the player's current special offers, each as a large offer card that buys it, with a refresh at
// most once in 10 seconds. The offers are the bank's special offers at each showing and at every change of the
// bank's offers while it shows; when none is left, the tab closes its window.
#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "gamedata/local_ticks.h"
#include "model/text/rich_text.h"
#include "protocol/forward.h"
#include "screens/shop/bank/bank_refresh_pause.h"
#include "ui/binding/collection.h"
#include "ui/tab.h"

namespace orbisk {

struct CollectionRow;

class BundleDetailTab : public Tab {
 public:
  static void Describe(engine::Members<BundleDetailTab>& members);

  // Opens the tab's window on `item`; the bank's special offers take its place as the tab shows.
  void Open(const Ref<BankOffer>& item);
  void UpdateSpecialOffer();
  void UpdateOffers();
  void InitSpecialOffer(const CollectionRow& row);

  Collection Offers() const;
  const std::vector<Ref<BankOffer>>& Items() const noexcept { return _items; }
  bool IsRefreshEnabled() const;
  RichText RefreshWillEnabledText() const;
  std::string RefreshWillEnabledButtonText() const;

 protected:
  void ActivateCore(const std::any& data) override;
  void OnStart() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::vector<Ref<BankOffer>> _items;
  void RaiseRefreshChanged() const;

  mutable BankRefreshPause _refresh;
};

}  // namespace orbisk
