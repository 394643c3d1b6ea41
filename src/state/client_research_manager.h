// ClientResearchManager: the state of every research of the player, by research id, and the one in progress.
// After login every research of the game data has a record; those never studied are at level 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/lifetime.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class GameDataStorage;

class ClientResearchManager final : public IResearchManager {
 public:
  explicit ClientResearchManager(const Lifetime& lifetime);

  // Stores the snapshot's records and one at level 0 for every other research of `data` (none when null).
  void SetState(const Ref<UserResearches>& researches, const GameDataStorage* data);
  // The push ResearchChanged.
  void ResearchItemChange(const Ref<ResearchChangedNotification>& changed);
  void ListenResearchesChange(const Lifetime& lifetime, std::function<void(const Ref<ResearchInfo>&)> handler);

  const Ref<ResearchInfo>& ActiveResearch() const noexcept { return _activeResearch; }
  bool CheckQueueIsEmpty() const override { return !_activeResearch; }
  // KeyNotFoundError for an id that is held by neither the player nor the game data.
  const Ref<ResearchInfo>& GetResearch(std::string_view researchId) const;
  std::vector<Ref<ResearchInfo>> GetAllResearches() const;
  bool IsResearchFinished(std::string_view researchId, std::int32_t level) const override;
  bool IsResearchFinished(const ResearchWithLevel& research) const {
    return IsResearchFinished(research.ResearchId.Value(), research.Level);
  }
  Ref<ResearchInfo> GetResearchByTimer(const Ref<TimerId>& timer) const;
  std::optional<ResearchState> GetCurrentResearchState(std::string_view researchId) const override;
  // Fires the research-changed handlers with `info`, as a push does, without storing it.
  void FireUpdate(const Ref<ResearchInfo>& info) const;

 private:
  static const std::string& IdOf(const ResearchInfo& info);
  void Store(const Ref<ResearchInfo>& info);
  // Each handler runs apart from the others; a failing one is logged with `message`, that of the operation firing.
  void Fire(const Ref<ResearchInfo>& info, std::string_view message) const;

  std::unordered_map<std::string, Ref<ResearchInfo>> _researches;
  std::vector<std::string> _order;
  Ref<ResearchInfo> _activeResearch;
  mutable std::string_view _firing;
  ManagerEvent<Ref<ResearchInfo>> _changed;
};

}  // namespace orbisk
