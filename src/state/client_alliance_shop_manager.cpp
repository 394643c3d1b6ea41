/*
 * Keeps one list of shop items, one list of history events and one prestige total, and filters
 * them on demand for the two shop kinds. Requests go out through Rpc(); their replies arrive in
 * callbacks tied to the manager's lifetime, replace what is held and then fire the matching
 * signal. A purchase or a stocking changes nothing locally: its acknowledgement triggers
 * UpdateShopItems, and the fetched list brings the new quantities. Server pushes write straight
 * into the held state before firing.
 */
#include "state/client_alliance_shop_manager.h"

#include <algorithm>
#include <utility>

#include "core/enum_names.h"
#include "core/errors.h"
#include "game/guid_text.h"
#include "net/action_service_client.h"
#include "services/analytics/analytics.h"
#include "state/client_inventory.h"
#include "state/state_ui.h"

namespace orbisk {

ClientAllianceShopManager::ClientAllianceShopManager(const Lifetime& lifetime, const ClientInventory& inventory,
                                                     IStateUi& ui, RpcSource rpc)
    : AClientManager(lifetime),
      _inventory(inventory),
      _ui(ui),
      _rpc(std::move(rpc)),
      _onPrestigePoinsChanged(lifetime),
      _onItemsListChanged(lifetime),
      _onEventListChanged(lifetime) {}

ActionServiceClient& ClientAllianceShopManager::Rpc() const {
  // The connection is looked up at each call rather than stored, so a request uses whichever one
  // the source yields at that moment.
  ActionServiceClient* rpc = CurrentRpc(_rpc);
  if (!rpc) throw InvalidOperationError("The alliance shop has no connection to send requests on");
  return *rpc;
}

void ClientAllianceShopManager::UpdateShopItems() {
  Rpc().GetAllianceShopItems({})->Then(ManagerLifetime(), [this](const Ref<AllianceShopItems>& reply) {
    // A null reply counts as an empty list: the held items are dropped and listeners still hear of
    // it.
    SetShopItems(reply ? reply->Items : std::vector<Ref<AllianceShopItem>>{});
  });
}

void ClientAllianceShopManager::GetHistory() {
  Rpc().GetAllianceShopHistory({})->Then(ManagerLifetime(), [this](const Ref<AllianceShopHistory>& reply) {
    _shopEvent = reply ? reply->Events : std::vector<Ref<AllianceShopEvent>>{};
    _onEventListChanged.Fire(_shopEvent);
  });
}

void ClientAllianceShopManager::BuyItems(const std::string& itemId, std::uint64_t count) {
  auto request = MakeRef<AllianceShopItemBought>();
  request->ItemId = itemId;
  request->Quantity = count;
  // One id is shared by the click and its outcome, so the analytics records can be paired.
  const std::string transaction = NewGuidText();
  const Ref<AllianceShopItem> item = GetShopItem(itemId);
  // The price is read before the request goes out, because the held list may be replaced while the
  // reply is pending; the outcome record then carries the same price as the click.
  const auto price = item ? static_cast<std::int32_t>(item->LoyaltyPointsPrice) : -1;
  const auto amount = static_cast<std::int32_t>(count);
  Analytics::LogClickBuy(itemId, amount, "AlianceScore", price, transaction);
  // Capturing by value copies itemId, a reference whose string may be gone when the reply arrives.
  Rpc().BuyAllianceShopItems(request)->Then(ManagerLifetime(), [=, this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      UpdateShopItems();
      Analytics::LogBuyedItemGmoney(itemId, amount, "AlianceScore", price, transaction);
      return;
    }
    // A missing acknowledgement is treated as a refusal with the Empty error id.
    const ErrorMessageId error = ack ? ack->ErrorMessageId : ErrorMessageId::Empty;
    _ui.ShowError(error);
    Analytics::LogErrorBuyItem(itemId, amount, "AlianceScore", price, transaction, std::string(EnumName(error)));
  });
}

void ClientAllianceShopManager::AddItemsToAllianceShop(const std::string& itemId, std::uint64_t count) {
  auto request = MakeRef<ItemAddedToAlianceShop>();
  request->ItemId = itemId;
  request->Quantity = count;
  Rpc().AddAllianceShopItems(request)->Then(ManagerLifetime(), [this](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      UpdateShopItems();
    } else {
      _ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId::Empty);
    }
  });
}

std::uint64_t ClientAllianceShopManager::LoyaltyPoints() const {
  const Ref<InventoryItem> points = _inventory.LoyaltyPoints();
  return points ? points->Count : 0;
}

std::uint64_t ClientAllianceShopManager::GetPoints(AllianceShopKind kind) const {
  return kind == AllianceShopKind::Store ? _prestigePoints : LoyaltyPoints();
}

std::vector<Ref<AllianceShopItem>> ClientAllianceShopManager::ShopItems() const {
  std::vector<Ref<AllianceShopItem>> items;
  // A limited item with Quantity 0 is left out; an unlimited one with Quantity 0 stays.
  std::ranges::copy_if(_shopItems, std::back_inserter(items),
                       [](const Ref<AllianceShopItem>& item) { return item->Quantity != 0 || !item->IsLimited; });
  return items;
}

std::vector<Ref<AllianceShopItem>> ClientAllianceShopManager::StoreItems() const {
  std::vector<Ref<AllianceShopItem>> items;
  // Sold-out items stay in, unlike in ShopItems; a limited item with Quantity 3 appears in both
  // lists.
  std::ranges::copy_if(_shopItems, std::back_inserter(items),
                       [](const Ref<AllianceShopItem>& item) { return item->IsLimited; });
  return items;
}

Ref<AllianceShopItem> ClientAllianceShopManager::GetShopItem(std::string_view id) const {
  const auto found =
      std::ranges::find_if(_shopItems, [&](const Ref<AllianceShopItem>& item) { return item->ItemId.Value() == id; });
  return found == _shopItems.end() ? Ref<AllianceShopItem>{} : *found;
}

void ClientAllianceShopManager::SetShopItems(std::vector<Ref<AllianceShopItem>> items) {
  // Null entries go first, because the filters and GetShopItem dereference each entry unchecked.
  std::erase_if(items, [](const Ref<AllianceShopItem>& item) { return !item; });
  // The list is in place before the signal fires, as the signal carries no data and listeners must
  // read it back.
  _shopItems = std::move(items);
  _onItemsListChanged.Fire();
}

void ClientAllianceShopManager::OnPrestigePointsChanged(const Ref<orbisk::PrestigePoints>& points) {
  _prestigePoints = points->Amount;
  _onPrestigePoinsChanged.Fire();
}

void ClientAllianceShopManager::OnAllianceShopItemsQuantityChanged(const Ref<AllianceShopItem>& item) {
  const auto found = std::ranges::find_if(
      _shopItems, [&](const Ref<AllianceShopItem>& held) { return held->ItemId.Value() == item->ItemId.Value(); });
  // Replacing swaps the held reference and leaves the old item object as it was, so a caller that
  // kept it goes on seeing the former quantity.
  if (found == _shopItems.end()) {
    _shopItems.push_back(item);
  } else {
    *found = item;
  }
  _onItemsListChanged.Fire();
}

void ClientAllianceShopManager::ListenOnPrestigePoinsChanged(const Lifetime& lifetime, std::function<void()> listener) {
  _onPrestigePoinsChanged.Subscribe(lifetime, std::move(listener));
}

void ClientAllianceShopManager::ListenOnShopHistoryChanged(
    const Lifetime& lifetime, std::function<void(const std::vector<Ref<AllianceShopEvent>>&)> listener) {
  _onEventListChanged.Subscribe(lifetime, std::move(listener));
}

void ClientAllianceShopManager::ListenOnShopItemsChanged(const Lifetime& lifetime, std::function<void()> listener) {
  _onItemsListChanged.Subscribe(lifetime, std::move(listener));
}

}  // namespace orbisk
