/*
 * Keeps the shared state of the sandbox and carries each piece of work from change to push.
 * PlayerOf and FindPlayer note the accounts they reach, while pushes for other accounts gather in
 * `_pending` through Deliver. Settle lets the keeper write first and only then empties that list
 * to the courier; Discard drops it and has the keeper restore. RunTimers feeds the same list, so
 * what it pushes also waits for a Settle.
 */
#include "sandbox/sandbox_world.h"

#include <algorithm>

#include "sandbox/campaign_book.h"
#include "sandbox/events_calendar.h"
#include "sandbox/free_rewards.h"
#include "sandbox/inventory.h"
#include "sandbox/player_followers.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

SandboxWorld::SandboxWorld(AccountStore& accounts, const GameDataSource& gameData, const IWallClock& clock)
    : _accounts(accounts), _gameData(gameData), _clock(clock) {
  _timers.Bind(*this);
  Deliver = [this](std::int64_t accountId, Outbox& pushes) {
    if (!pushes.Empty()) _pending.emplace_back(accountId, pushes.Take());
  };
  // Reads `_players` directly rather than through FindPlayer, so showing a chat card neither marks
  // the account as touched nor counts its resources up.
  _chat.ReadCardsFrom([this](std::int64_t id) -> const UserInfoCropped* {
    const auto found = _players.find(id);
    return found != _players.end() && found->second.State ? found->second.State->UserInfo.Get() : nullptr;
  });
}

KingdomMap& SandboxWorld::Kingdom(std::int32_t id) {
  auto [found, made] = _kingdoms.try_emplace(id);
  if (made) {
    found->second.SetId(id);
    found->second.ShareFlights(&_flightTable.Flights);
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> health;
    for (const auto& monster : _gameData.Bundle().MonsterDescriptors) {
      if (monster) health[{monster->MonsterKindId, monster->Level}] = monster->Health;
    }
    found->second.SetMonsterHealth(std::move(health));
    // The holder is looked up at each question, not stored, so a hall that changes hands needs no
    // update here. An unknown hall, a hall without holder or an alliance without Info gives an
    // empty Ref.
    found->second.SetHolderOf([this](const AllianceHallId& id) {
      const auto* hall = _halls.Find(_gameData.Bundle(), _alliances, id.KingdomId, id.Id);
      const auto* holder = hall && hall->Holder ? _alliances.Find(*hall->Holder) : nullptr;
      return holder && holder->Info ? AllianceBook::Cropped(*holder->Info) : Ref<AllianceInfoCropped>();
    });
    if (id != StarterCity::Kingdom) {
      // The nested call may insert the starter kingdom while `found` is in use; std::map keeps
      // iterators valid across inserts. The recursion stops there, because the starter kingdom
      // skips this branch.
      if (const auto& fill = Kingdom(StarterCity::Kingdom).Filling()) found->second.Fill(*fill);
    }
  }
  return found->second;
}

KingdomMap& SandboxWorld::KingdomOf(const Player& player) {
  return Kingdom(player.State && player.State->MyKingdom > 0 ? player.State->MyKingdom : StarterCity::Kingdom);
}

// Example: a map holds 40 cities and three players live in the kingdom, two of them with a city on
// that map; the result is 40 + 1 = 41.
std::int64_t SandboxWorld::Population(std::int32_t kingdom) const {
  const auto made = _kingdoms.find(kingdom);
  std::int64_t count = 0;
  if (made != _kingdoms.end()) {
    count = made->second.CityCount();
  } else if (const auto first = _kingdoms.find(StarterCity::Kingdom);
             first != _kingdoms.end() && first->second.Filling()) {
    // A throwaway map is filled and counted, because this method is const and must not add to
    // `_kingdoms`.
    KingdomMap unmade;
    unmade.Fill(*first->second.Filling());
    count = unmade.CityCount();
  }
  for (const auto& [account, player] : _players) {
    const auto home = player.State && player.State->MyKingdom > 0 ? player.State->MyKingdom : StarterCity::Kingdom;
    if (home == kingdom && (made == _kingdoms.end() || !made->second.HoldsCity(account))) ++count;
  }
  return count;
}

namespace {

// What grows by itself (resources the buildings produce, the hero's energy) is counted up to now whenever a player is
// looked up, so that whatever a call or a march then adds or takes starts from the count the player sees.
Player& Settled(Player& player, DateTime now) {
  if (player.State && player.State->Inventory)
    for (const auto& item : player.State->Inventory->Items)
      if (item && item->Delta != 0) Settle(*item, now);
  return player;
}

}  // namespace

Player& SandboxWorld::PlayerOf(const Account& account) {
  // Marked before the lookup, so that a player made below is written by the keeper too.
  _touched.insert(account.Id);
  auto found = _players.find(account.Id);
  if (found != _players.end()) return Settled(found->second, Now());
  Player player;
  player.Account = account;
  if (_newAccountsInTutorial) {
    player.State = StarterCity::MakeBeginner(account, _gameData.Bundle(), Now());
    player.Campaign = CampaignBook::NewPlayer();
    if (_registrationBonus) GiveRegistrationBonus(player, Now());
  } else {
    player.State = StarterCity::Make(account, _gameData.Bundle(), Now());
  }
  if (_newAccountsToursDone) {
    // The small tours' kinds run from 1 to 5; a done mark is the pair (kind, 1).
    for (std::int64_t kind = 1; kind <= 5; ++kind) {
      auto mark = MakeRef<TutorialProgressPair>();
      mark->Key = kind;
      mark->Data = 1;
      player.State->TutorialProgress->TutorialProgressEx.push_back(mark);
    }
  }
  // References handed out earlier stay valid when a player is added, since std::map doesn't move
  // its elements.
  return _players.emplace(account.Id, std::move(player)).first->second;
}

Player* SandboxWorld::FindPlayer(std::int64_t accountId) {
  const auto found = _players.find(accountId);
  if (found == _players.end()) return nullptr;
  // Marked only once found, so an unknown id never reaches the keeper's list.
  _touched.insert(accountId);
  return &Settled(found->second, Now());
}

void SandboxWorld::RunTimers() {
  auto finished = _timers.Finish(Now(), [this](std::int64_t id) { return FindPlayer(id); });
  for (auto& timer : finished) {
    // The followers add to the timer's own outbox, so both leave in one delivery.
    if (auto* player = FindPlayer(timer.AccountId)) FollowPlayer(*this, *player, timer.Pushes);
    Deliver(timer.AccountId, timer.Pushes);
  }
  PushCalendarChanges(*this);
  for (auto& [id, kingdom] : _kingdoms) {
    for (const auto& cell : kingdom.Revive(Now())) {
      Outbox none;
      PushCell(*this, kingdom, 0, none, cell.X, cell.Y);
    }
  }
}

// Example: timers end at 10:05 and 10:20 and the clock shows 11:00. Now() gives 10:05 for the
// first pass, 10:20 for the second and 11:00 for the last. Ends are compared with the clock read
// at the start, as Now() itself is shifted during the replay.
void SandboxWorld::CatchUp() {
  const auto now = _clock.UtcNow();
  while (const auto next = _timers.NextFinish()) {
    if (*next > now) break;
    // The max keeps the replayed time from running backwards when a pass starts a timer whose end
    // lies before the time already reached.
    _replayedAt = std::max(*next, _replayedAt.value_or(*next));
    RunTimers();
  }
  _replayedAt.reset();
  RunTimers();
}

void SandboxWorld::Settle() {
  try {
    if (_keeper.Keep) _keeper.Keep(*this);
  } catch (...) {
    Discard();
    throw;
  }
  // The list is emptied before the first courier call, so a push queued meanwhile waits for the
  // next Settle instead of changing the list being walked.
  for (auto& [account, pushes] : std::exchange(_pending, {}))
    if (Courier) Courier(account, std::move(pushes));
}

void SandboxWorld::Discard() {
  _pending.clear();
  if (_keeper.Restore) _keeper.Restore(*this);
  // Cleared after Restore, so that accounts looked up while restoring don't count as touched by
  // the next piece of work.
  _touched.clear();
}

void SandboxWorld::Relink() {
  // A plain lookup again: going through FindPlayer would mark the owners as touched and change
  // their counts just after loading.
  _timers.Relink([this](std::int64_t id) {
    const auto found = _players.find(id);
    return found == _players.end() ? nullptr : &found->second;
  });
  for (auto& flight : _flightTable.Flights) {
    const auto owner = _players.find(flight.Owner);
    if (owner == _players.end() || !owner->second.State || !flight.Info || !flight.Info->MarchId) continue;
    auto& state = *owner->second.State;
    for (auto& march : state.Marches) {
      if (march && march->MarchId && *march->MarchId == *flight.Info->MarchId) {
        // For the march, the flight's record replaces the one in the owner's list; for the timer
        // below it is the other way round, and the flight takes the record the player holds.
        march = flight.Info;
        break;
      }
    }
    if (const auto& timer = flight.Info->TimerInfo; timer && timer->Id) {
      for (const auto& held : state.Timers) {
        if (held && held->Id && held->Id->Id.Value() == timer->Id->Id.Value()) {
          flight.Info->TimerInfo = held;
          break;
        }
      }
    }
  }
}

}  // namespace orbisk::sandbox
