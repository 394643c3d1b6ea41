/*
 * Sends the requests that buy and use an item or use an owned booster, and logs how each ended.
 * Both buying functions log the click and then share SendBuy, which reports the server's answer.
 * One transaction text, made per click, joins the click entry to the later purchase or error
 * entry. The booster functions go through CanApplyBoost first and carry on in its callback.
 */
#include "screens/shop/booster_purchase.h"

#include <algorithm>
#include <cstdint>

#include "core/enum_names.h"
#include "core/errors.h"
#include "game/game.h"
#include "game/guid_text.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "services/analytics/analytics.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::BoosterPurchase {
namespace {

// Missing game data and an unknown id both give null, so LogApplied can still log the use without
// a descriptor.
Ref<BoosterDescriptor> BoosterOf(const std::string& croppedId) {
  if (!Game::HasData()) return nullptr;
  try {
    return Game::Data().GetBooster(croppedId);
  } catch (const KeyNotFoundError&) {
    return nullptr;
  }
}

void SendBuy(const Lifetime& lifetime, const Ref<ShopItemDescriptor>& article, const std::string& id,
             const std::string& transaction, std::function<void()> success) {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc || !article) return;
  // The analytics name the item by its cropped id, while the request carries `id` just as the
  // caller gave it.
  const std::string cropped(ItemId(id).CroppedId());
  // The analytics take a 32-bit price, so a larger one is capped: 3000000000 is logged as
  // 2147483647.
  const auto price = static_cast<int32_t>(std::min<uint64_t>(article->GoldPrice, INT32_MAX));
  auto request = MakeRef<InventoryItemId>();
  request->Id = id;
  rpc->BuyAndApplyItem(request)->Then(
      lifetime, [cropped, price, transaction, success = std::move(success)](const Ref<BoolAck>& ack) {
        if (ack && ack->Result) {
          LogApplied(cropped);
          Analytics::LogBuyedItemGmoney(cropped, 1, "Gold", price, transaction);
          if (success) success();
          return;
        }
        // An empty reply is treated as a failure with the default error id, so it too is shown and
        // logged.
        const ErrorMessageId error = ack ? ack->ErrorMessageId : ErrorMessageId{};
        WidgetServices::ShowError(error);
        Analytics::LogErrorBuyItem(cropped, 1, "Gold", price, transaction, std::string(EnumName(error)));
      });
}

void LogClick(const Ref<ShopItemDescriptor>& article, const std::string& transaction) {
  const auto price = static_cast<int32_t>(std::min<uint64_t>(article->GoldPrice, INT32_MAX));
  Analytics::LogClickBuy(std::string(ItemId(article->Id).CroppedId()), 1, "Gold", price, transaction);
}

}  // namespace

void LogApplied(const std::string& croppedId) {
  const auto booster = BoosterOf(croppedId);
  // An unknown booster, or one without a value, falls through to the plain use entry.
  if (booster && booster->Value && booster->Value->Kind == BoostKind::AttackImmuneFlag) {
    Analytics::LogActivatedShield(croppedId, booster->Seconds);
  } else {
    Analytics::LogUseItem(croppedId);
  }
}

void BuyAndApply(const Lifetime& lifetime, const Ref<ShopItemDescriptor>& article, const std::string& id,
                 std::function<void()> success) {
  if (!article) return;
  const std::string transaction = NewGuidText();
  LogClick(article, transaction);
  SendBuy(lifetime, article, id, transaction, std::move(success));
}

void BuyAndApplyBooster(const Lifetime& lifetime, const Ref<ShopItemDescriptor>& article,
                        std::function<void()> allowed) {
  if (!article) return;
  const std::string cropped(ItemId(article->Id).CroppedId());
  const std::string transaction = NewGuidText();
  // The click is logged before the question, so a declined replacement leaves a click entry with
  // no purchase or error after it.
  LogClick(article, transaction);
  CanApplyBoost(cropped, [lifetime, article, cropped, transaction, allowed = std::move(allowed)](bool yes) {
    // The answer may come after the caller's lifetime has ended, in which case neither `allowed`
    // nor the request runs.
    if (!yes || lifetime.IsTerminated()) return;
    if (allowed) allowed();
    SendBuy(lifetime, article, cropped, transaction, {});
  });
}

void ApplyBooster(const Lifetime& lifetime, const std::string& croppedId, std::function<void()> allowed) {
  CanApplyBoost(croppedId, [lifetime, croppedId, allowed = std::move(allowed)](bool yes) {
    // The service is looked up before `allowed` runs, so the caller is not told of a use that has
    // no way to be sent.
    auto* rpc = yes && !lifetime.IsTerminated() ? WidgetServices::Rpc() : nullptr;
    if (!rpc) return;
    if (allowed) allowed();
    auto request = MakeRef<InventoryItemId>();
    request->Id = croppedId;
    rpc->ApplyItem(request)->Then(lifetime, [croppedId](const Ref<BoolAck>& ack) {
      if (ack && ack->Result) {
        LogApplied(croppedId);
      } else {
        WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      }
    });
  });
}

}  // namespace orbisk::BoosterPurchase
