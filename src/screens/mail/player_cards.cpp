/*
 * Answers a request for a player's card from the kept cards, or else queues its handler under the
 * player's id, where the first in a queue sends the one request. The reply takes the queue out,
 * keeps the card and calls the handlers in the order they asked; a null reply or a failure drops
 * the queue untold.
 */
#include "screens/mail/player_cards.h"

#include <utility>

#include "net/action_service_client.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void PlayerCards::Get(const Ref<UserId>& player, const Lifetime& lifetime, Handler handler) {
  if (!player) return;
  const std::int64_t id = player->Id;
  if (auto kept = _cards.find(id); kept != _cards.end()) {
    handler(kept->second);
    return;
  }
  auto [waiting, first] = _waiting.try_emplace(id);
  waiting->second.push_back(std::move(handler));
  if (!first) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) {
    _waiting.erase(id);
    return;
  }
  // The waiting rows are taken out before they are told: a row told may ask again, for another player.
  rpc->GetUserInfo(player)->Then(
      lifetime,
      [this, id](const Ref<UserInfoCropped>& card) {
        auto handlers = std::exchange(_waiting[id], {});
        _waiting.erase(id);
        if (!card) return;
        // Kept before the handlers run, so one that asks for the same player again is answered at
        // once.
        _cards[id] = card;
        for (const auto& told : handlers) told(card);
      },
      [this, id](const std::exception_ptr&) { _waiting.erase(id); });
}

Ref<UserInfoCropped> PlayerCards::Find(std::int64_t player) const {
  auto kept = _cards.find(player);
  return kept != _cards.end() ? kept->second : nullptr;
}

void PlayerCards::Clear() {
  _cards.clear();
  _waiting.clear();
}

}  // namespace orbisk
