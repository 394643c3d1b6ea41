/*
 * Holds one record per research id in a hash map and the ids in a separate list, so that lookups
 * go by key while listings keep the order in which researches first arrived. SetState merges the
 * player's snapshot with defaults from the game data and tells no listener; ResearchItemChange
 * replaces one record and then fires the event. Both write through Store, which keeps map and list
 * in step. The research being upgraded is remembered apart from the map, as a reference to its
 * record.
 */
#include "state/client_research_manager.h"

#include <utility>

#include "core/catch.h"
#include "core/errors.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {

// The event gets neither a message nor a guard, because ListenResearchesChange wraps each handler
// itself and picks the message at the time of firing.
ClientResearchManager::ClientResearchManager(const Lifetime& lifetime)
    : _changed(lifetime, {}, {.Guard = FireGuard::None}) {}

// The fallback is static because the result is a reference and has to outlive the call.
const std::string& ClientResearchManager::IdOf(const ResearchInfo& info) {
  static const std::string none;
  return info.Research ? info.Research->ResearchId.Value() : none;
}

// A known id gets its record replaced and keeps its place: storing A, B and then A again leaves
// the order A, B. An id in _order without a map entry would make GetAllResearches and
// GetResearchByTimer throw, since both read the map with at().
void ClientResearchManager::Store(const Ref<ResearchInfo>& info) {
  auto [it, added] = _researches.insert_or_assign(IdOf(*info), info);
  if (added) _order.push_back(it->first);
}

void ClientResearchManager::SetState(const Ref<UserResearches>& researches, const GameDataStorage* data) {
  if (researches) {
    for (const auto& info : researches->Researches) {
      // Records without a Research part are dropped here, as in ResearchItemChange, so
      // IsResearchFinished can read the level of a stored record without a check.
      if (!info || !info->Research) continue;
      if (info->State == ResearchState::ResearchUpgrading) _activeResearch = info;
      Store(info);
    }
  }
  if (!data) return;
  for (const auto& descriptor : data->GetAllResearches()) {
    // The snapshot is stored first, so a research the player already has keeps its level and state
    // instead of getting a default.
    if (_researches.contains(descriptor->ResearchId.Value())) continue;
    auto info = MakeRef<ResearchInfo>();
    info->Research = MakeRef<ResearchWithLevel>();
    info->Research->ResearchId = descriptor->ResearchId;
    info->State = ResearchState::ResearchNormal;
    Store(info);
  }
}

void ClientResearchManager::ResearchItemChange(const Ref<ResearchChangedNotification>& changed) {
  const auto& info = changed->ResearchInfo;
  if (!info || !info->Research) return;
  if (info->State == ResearchState::ResearchUpgrading) _activeResearch = info;
  // This has to run before Store: the held record still shows the state before the push, and only
  // the step from upgrading to normal clears the active research.
  if (auto it = _researches.find(IdOf(*info)); it != _researches.end()) {
    if (it->second->State == ResearchState::ResearchUpgrading && info->State == ResearchState::ResearchNormal) {
      _activeResearch = {};
    }
  }
  Store(info);
  // Fired last, so that handlers which query the manager already find the new record and the new
  // active research.
  Fire(info, "Exception while firing event in ClientResearchManager->ResearchItemChange: {0}");
}

void ClientResearchManager::FireUpdate(const Ref<ResearchInfo>& info) const {
  Fire(info, "Exception while firing event in ClientResearchManager->FireUpdate: {0}");
}

// The previous message is put back afterwards because a handler may itself cause a firing. If one
// calls FireUpdate during ResearchItemChange, the inner handlers report under the FireUpdate text
// and the remaining outer ones under their own again. The view is not a copy, so the text must
// outlive the firing; the callers pass literals.
void ClientResearchManager::Fire(const Ref<ResearchInfo>& info, std::string_view message) const {
  const std::string_view outer = std::exchange(_firing, message);
  _changed.Fire(info);
  _firing = outer;
}

void ClientResearchManager::ListenResearchesChange(const Lifetime& lifetime,
                                                   std::function<void(const Ref<ResearchInfo>&)> handler) {
  _changed.Subscribe(lifetime, [this, handler = std::move(handler)](const Ref<ResearchInfo>& info) {
    Catch::Error([&] { handler(info); }, _firing);
  });
}

const Ref<ResearchInfo>& ClientResearchManager::GetResearch(std::string_view researchId) const {
  auto it = _researches.find(std::string(researchId));
  if (it == _researches.end()) throw KeyNotFoundError("No research " + std::string(researchId));
  return it->second;
}

std::vector<Ref<ResearchInfo>> ClientResearchManager::GetAllResearches() const {
  std::vector<Ref<ResearchInfo>> all;
  all.reserve(_order.size());
  for (const auto& id : _order) all.push_back(_researches.at(id));
  return all;
}

// A higher level includes the lower ones: a record at level 3 answers true for 1 to 3 and false
// for 4. An unknown id is false for any level.
bool ClientResearchManager::IsResearchFinished(std::string_view researchId, std::int32_t level) const {
  auto it = _researches.find(std::string(researchId));
  return it != _researches.end() && it->second->Research->Level >= level;
}

Ref<ResearchInfo> ClientResearchManager::GetResearchByTimer(const Ref<TimerId>& timer) const {
  if (!timer) return {};
  for (const auto& id : _order) {
    const auto& info = _researches.at(id);
    if (info->TimerId && info->TimerId == timer) return info;
  }
  return {};
}

std::optional<ResearchState> ClientResearchManager::GetCurrentResearchState(std::string_view researchId) const {
  auto it = _researches.find(std::string(researchId));
  if (it == _researches.end()) return std::nullopt;
  return it->second->State;
}

}  // namespace orbisk
