#include "sandbox/sandbox_world.h"

#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

SandboxWorld::SandboxWorld(AccountStore& accounts, const GameDataSource& gameData, const IWallClock& clock)
    : _accounts(accounts), _gameData(gameData), _clock(clock) {}

KingdomMap& SandboxWorld::Kingdom(std::int32_t id) {
  auto [found, made] = _kingdoms.try_emplace(id);
  if (made) {
    found->second.SetId(id);
    found->second.ShareFlights(&_flights);
    if (id != StarterCity::Kingdom) {
      if (const auto& fill = Kingdom(StarterCity::Kingdom).Filling()) found->second.Fill(*fill);
    }
  }
  return found->second;
}

KingdomMap& SandboxWorld::KingdomOf(const Player& player) {
  return Kingdom(player.State && player.State->MyKingdom > 0 ? player.State->MyKingdom : StarterCity::Kingdom);
}

Player& SandboxWorld::PlayerOf(const Account& account) {
  auto found = _players.find(account.Id);
  if (found == _players.end()) {
    Player player;
    player.Account = account;
    player.State = StarterCity::Make(account, _gameData.Bundle(), Now());
    found = _players.emplace(account.Id, std::move(player)).first;
  }
  return found->second;
}

Player* SandboxWorld::FindPlayer(std::int64_t accountId) {
  const auto found = _players.find(accountId);
  return found == _players.end() ? nullptr : &found->second;
}

void SandboxWorld::RunTimers() {
  auto finished = _timers.Finish(Now(), [this](std::int64_t id) { return FindPlayer(id); });
  for (auto& timer : finished)
    if (Deliver) Deliver(timer.AccountId, timer.Pushes);
}

}  // namespace orbisk::sandbox
