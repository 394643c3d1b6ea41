// PlayerCards: the cards of other players that a list's rows show, asked of the server once per player and kept for
// as long as the list keeps them, so that a recycled row coming into view again for a player shows his card at once
// instead of asking for it anew. Rows that wait for the same card share its one request; a failed request is
// forgotten, and the next row to want the card asks again.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class PlayerCards {
 public:
  using Handler = std::function<void(const Ref<UserInfoCropped>&)>;

  // Hands the player's card to `handler`: at once when it has come, else once it comes. The request runs under
  // `lifetime` (the list's showing): once that ends, nothing waits any more and the cards are kept until Clear.
  void Get(const Ref<UserId>& player, const Lifetime& lifetime, Handler handler);
  // The card kept for the player; none before it came.
  Ref<UserInfoCropped> Find(std::int64_t player) const;
  void Clear();

 private:
  std::unordered_map<std::int64_t, Ref<UserInfoCropped>> _cards;
  std::unordered_map<std::int64_t, std::vector<Handler>> _waiting;
};

}  // namespace orbisk
