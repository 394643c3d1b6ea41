// PurchaseService: the stand-in for the platform's store, as far as the bank needs one. It names the price of an
// offer's tier in the one currency of the settings, from the game data's price tables, and buys an offer by posting
// its ids to the store's address as the store's notice of a purchase would reach the game server: the form fields
// "offer" (OfferId) and "instance" (UniqueOfferId as "<first>-<second>"), signed with the player's login token as a
// bearer authorization. The server grants what was bought and pushes it; the service only hears whether the notice
// was taken. No payment is made.
//
// The token is a secret: it is sent only to an HTTPS or a loopback address, and never logged. Without an address,
// or with any other, every purchase fails without sending. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {
class IDispatcher;
namespace engine {
class HttpClient;
}

struct PurchaseSettings {
  // Where the notices go; empty: purchases are off.
  std::string StoreUrl;
  // The currency of the price texts, a CurrencyKind name ("USD", "RUB").
  std::string Currency = "USD";
};

class PurchaseService {
 public:
  template <class T>
  using Task = std::shared_ptr<IPromiseTask<T>>;
  // The price table of a tier; empty when the game data have none.
  using Prices = std::function<Ref<TierPriceData>(PriceTier)>;
  using LoginToken = std::function<std::string()>;
  using Settings = std::function<PurchaseSettings()>;

  // The http client and the dispatcher must outlive the service. The settings are read at each purchase.
  PurchaseService(engine::HttpClient& http, IDispatcher& dispatcher, Prices prices, LoginToken token,
                  Settings settings);
  PurchaseService(const PurchaseService&) = delete;
  PurchaseService& operator=(const PurchaseService&) = delete;

  // The tier's price in the settings' currency ("$4.99", "74 RUB"); none without a price in that currency.
  std::optional<std::string> PriceText(PriceTier tier) const;
  std::optional<std::string> PriceText(const BankOffer& offer) const;

  // Posts the notice of a purchase of `offer`. Resolves with true when the store took it, false when it refused it
  // or could not be reached; never rejects but when `owner` ends first. Fails at once, sending nothing, without an
  // instance id, a login token or a usable address.
  Task<bool> Buy(const Lifetime& owner, const BankOffer& offer);

  // Why an address may not carry the token; none when it may.
  static std::optional<std::string> Refusal(std::string_view storeUrl);

  // The service of the running game; null while there is none.
  static PurchaseService* Current() noexcept;
  static void SetCurrent(PurchaseService* service) noexcept;

 private:
  engine::HttpClient& _http;
  IDispatcher& _dispatcher;
  Prices _prices;
  LoginToken _token;
  Settings _settings;
};

}  // namespace orbisk
