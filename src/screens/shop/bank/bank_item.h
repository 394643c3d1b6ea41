// BankItem: the gold-pack face of a bank offer (an offer without contents): its gold, the free gold on top, its
// description, its price and its picture. BankUpdateOffersItem: the offers' refresh strip, which refreshes the
// offers by itself every 180 seconds while it is shown, and after every refresh keeps the refresh off for 10
// seconds, through the bank's refresh flag that the bank's screens share.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ref.h"
#include "gamedata/time_source.h"
#include "model/icons/icon_preloader.h"
#include "protocol/forward.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class BankItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BankItem>& members);

  void Init(const Ref<BankOffer>& item);
  // The term's text as a format with the offer's free gold as its one argument.
  std::string GetFreeGoldAmount(const std::string& localizationKey) const;

  std::string GoldAmount() const;
  std::string FreeGoldAmount() const;
  std::string Price() const { return _price.value_or(std::string()); }
  bool IsPriceAvailable() const noexcept { return _price.has_value(); }
  IconPreloader::Sprite GoldPackImagePath() const;
  std::string Description() const;

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<BankOffer> _item;
  std::optional<std::string> _price;
};

class BankUpdateOffersItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BankUpdateOffersItem>& members);
  static constexpr std::int64_t kAutoRefreshSeconds = 180;
  static constexpr std::int64_t kRefreshPauseSeconds = 10;

  // `onRefreshEnabled` runs in the frame that the pause ends, so that a hint beside the strip tells it then too.
  void Init(std::int64_t nextUpdateTime, std::function<void()> onUpdateOffers,
            std::function<void()> onRefreshEnabled = {});
  void UpdateOffers();

  bool IsUpdateEnabled() const;
  std::string RefreshDisabledText() const;
  std::string RefreshEnabledText() const;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void OnUpdate() override;

 private:
  static LocalTicks Now();

  LocalTicks _refreshingDisabledTime{0};
  LocalTicks _nextAutoRefreshTime{0};
  std::function<void()> _action, _enabled;
  bool _initialized = false;
};

}  // namespace orbisk
