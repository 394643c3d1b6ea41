#include "services/purchases/purchase_service.h"

#include <fmt/format.h>

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/http/http_client.h"
#include "protocol/messages.h"
#include "services/percent_encode.h"
#include "services/secure_address.h"

namespace orbisk {
namespace {

PurchaseService* g_current = nullptr;

std::shared_ptr<PromiseTask<bool>> Done(IDispatcher& dispatcher, bool taken) {
  auto task = PromiseTask<bool>::Create(&dispatcher);
  task->Resolve(taken);
  return task;
}

}  // namespace

PurchaseService::PurchaseService(engine::HttpClient& http, IDispatcher& dispatcher, Prices prices, LoginToken token,
                                 Settings settings)
    : _http(http),
      _dispatcher(dispatcher),
      _prices(std::move(prices)),
      _token(std::move(token)),
      _settings(std::move(settings)) {}

std::optional<std::string> PurchaseService::PriceText(PriceTier tier) const {
  const auto table = _prices ? _prices(tier) : Ref<TierPriceData>();
  if (!table) return std::nullopt;
  const std::string currency = _settings ? _settings().Currency : std::string("USD");
  for (const auto& price : table->Prices) {
    if (!price) continue;
    const auto kind = static_cast<CurrencyKind>(price->Currency);
    if (EnumName(kind) != currency) continue;
    if (kind == CurrencyKind::USD) return fmt::format("${:.2f}", price->Amount);
    return fmt::format("{:.0f} {}", price->Amount, currency);
  }
  return std::nullopt;
}

std::optional<std::string> PurchaseService::PriceText(const BankOffer& offer) const {
  return PriceText(offer.PriceTier);
}

std::optional<std::string> PurchaseService::Refusal(std::string_view url) {
  if (url.empty()) return "no store address is set";
  if (IsSecureOrLoopback(url)) return std::nullopt;
  return "the store address is neither HTTPS nor loopback";
}

PurchaseService::Task<bool> PurchaseService::Buy(const Lifetime& owner, const BankOffer& offer) {
  const PurchaseSettings settings = _settings ? _settings() : PurchaseSettings{};
  if (const auto refusal = Refusal(settings.StoreUrl)) {
    Log::Warning("The store cannot take a purchase: " + *refusal);
    return Done(_dispatcher, false);
  }
  if (!offer.UniqueOfferId) {
    Log::Warning(fmt::format("Offer {} has no instance id, so the store cannot take it", offer.OfferId));
    return Done(_dispatcher, false);
  }
  const std::string token = _token ? _token() : std::string();
  if (token.empty()) {
    Log::Warning("The store cannot take a purchase before the player has a login token");
    return Done(_dispatcher, false);
  }
  const std::string instance = fmt::format("{}-{}", offer.UniqueOfferId->FirstPart, offer.UniqueOfferId->SecondPart);
  auto request = engine::HttpRequest::Post(
      settings.StoreUrl, "offer=" + std::to_string(offer.OfferId) + "&instance=" + PercentEncode(instance),
      "application/x-www-form-urlencoded");
  request.Headers.emplace_back("Authorization", "Bearer " + token);
  auto task = PromiseTask<bool>::Create(&_dispatcher);
  const std::int32_t offerId = offer.OfferId;
  _http.Send(owner, std::move(request))
      ->Then(
          owner,
          [task, offerId](const engine::HttpResponse& response) {
            if (!response.Ok())
              Log::Warning(fmt::format("The store refused offer {}: {}", offerId, response.Describe()));
            task->Resolve(response.Ok());
          },
          [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

PurchaseService* PurchaseService::Current() noexcept { return g_current; }

void PurchaseService::SetCurrent(PurchaseService* service) noexcept { g_current = service; }

}  // namespace orbisk
