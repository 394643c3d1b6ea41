/*
 * Files running booster cards under the boost kind that the game data gives for them, and answers
 * which one runs out first. SetState and ApplyBoosterStateChanged both place cards through KindOf,
 * so no card can be placed without game data. Finish times are not kept here but asked of the
 * timer lookup at each query.
 */
#include "state/client_boosters_manager.h"

#include <sstream>

#include "core/errors.h"
#include "gamedata/game_data_storage.h"
#include "services/analytics/analytics.h"

namespace orbisk {

ClientBoostersManager::ClientBoostersManager(const Lifetime& lifetime, DataSource data, TimerLookup timers)
    : _data(std::move(data)),
      _timers(std::move(timers)),
      _changed(lifetime, "Exception while firing event ClientBoostersManager->BoosterStateChanged: {0}",
               {.Guard = FireGuard::Exception}) {}

BoostKind ClientBoostersManager::KindOf(const ActiveBoosterCardData& card) const {
  const GameDataStorage* data = _data ? _data() : nullptr;
  if (!data) throw InvalidOperationError("Boosters need the game data");
  const auto booster = data->GetBooster(card.BoosterId.Value());
  if (!booster->Value) throw DataError("The booster " + card.BoosterId.Value() + " grants no boost");
  return booster->Value->Kind;
}

void ClientBoostersManager::SetState(const std::vector<Ref<ActiveBoosterCardData>>& cards) {
  _cards.Clear();
  for (const auto& card : cards) {
    if (card) _cards.Set(KindOf(*card), card);
  }
}

void ClientBoostersManager::ApplyBoosterStateChanged(const Ref<ActiveBoosterCardData>& card) {
  // The kind is resolved before anything changes, so a booster that cannot be resolved throws with
  // the map intact and no listener called.
  const BoostKind kind = KindOf(*card);
  if (card->TimerId) {
    _cards.Set(kind, card);
    std::ostringstream percent;
    // Dividing by a double keeps the fraction: a stored 12500 is reported as 12.5.
    percent << static_cast<double>(_data()->GetBooster(card->BoosterId.Value())->Value->Value) / 1000.0;
    Analytics::LogActiveBoosterChangedEvent(card->BoosterId.Value(), std::string(EnumName(kind)), percent.str());
  } else {
    _cards.Remove(kind);
  }
  // Fires for a start and an end alike, after the map is updated, so a handler calling
  // GetActiveBooster sees the new state.
  _changed.Fire(card);
}

void ClientBoostersManager::SubscribeMarkerChanged(const Lifetime& lifetime,
                                                   std::function<void(const Ref<ActiveBoosterCardData>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

Ref<ActiveBoosterCardData> ClientBoostersManager::GetActiveBooster(BoostKind kind) const {
  const auto* card = _cards.Find(kind);
  return card ? *card : Ref<ActiveBoosterCardData>{};
}

Ref<ActiveBoosterCardData> ClientBoostersManager::GetMinActiveTimerBoost() const {
  Ref<ActiveBoosterCardData> best;
  Ref<TimerInfo> bestTimer;
  for (const auto& entry : _cards.Entries()) {
    const auto& card = entry.second;
    auto timer = _timers ? _timers(card->TimerId) : Ref<TimerInfo>{};
    if (!timer) continue;
    // The strict comparison keeps the earlier entry on a tie: finish times 500, 300, 300 pick the
    // second card.
    if (!bestTimer || timer->FinishTime < bestTimer->FinishTime) {
      best = card;
      bestTimer = timer;
    }
  }
  return best;
}

Ref<TimerInfo> ClientBoostersManager::GetMinActiveTimer() const {
  const auto card = GetMinActiveTimerBoost();
  return card && _timers ? _timers(card->TimerId) : Ref<TimerInfo>{};
}

}  // namespace orbisk
