/*
 * Keeps rows in step with the game's timers by moving a timer's key from a waiting set to a map of
 * rows. Timer events and Step both lead to TryMakeRow, which asks ShapeOf whether enough is known,
 * whether a row is wanted and which way it runs. The order list holds the same keys as the map, in
 * order of creation, and the two must change together. The owner's callbacks report a new wait and
 * a changed set of rows.
 */
#include "screens/hud_panels/timer_rows.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/messages/timer_info_ex.h"
#include "state/client_city_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

constexpr int32_t kMovingBackward = 2;
constexpr int32_t kStandingStates[] = {3, 11, 15};  // gathering, fighting a monster, sieging a satellite city

TimerId IdOf(const std::string& text) {
  TimerId id;
  id.Id = text;
  return id;
}

}  // namespace

bool TimerRows::CanAddTimer(TimerKind kind) {
  switch (kind) {
    case TimerKind::HiddenTimer:
    case TimerKind::DailyQuestTimer:
    case TimerKind::DailyQuestRefresh:
    case TimerKind::SustainedAttackTimer:
    case TimerKind::DailyChestReset:
    case TimerKind::DailyChestOpen:
    case TimerKind::Vip:
    case TimerKind::CardBoosterTimer: return false;
    default: return true;
  }
}

TimerRows::TimerRows(engine::Handle<TimerWidget> rowTemplate, engine::Handle<engine::SceneObject> container,
                     std::function<void()> changed, std::function<void()> waiting)
    : _template(std::move(rowTemplate)),
      _container(std::move(container)),
      _changed(std::move(changed)),
      _waiting(std::move(waiting)) {}

// The callback holds this object, so the lifetime must end before the object does. A timer met
// both as an event and in the walk below is harmless, as Added ignores keys it already has.
void TimerRows::Listen(const Lifetime& lifetime) {
  Game::Timers().ListenTimerChange(
      lifetime, [this](const TimerId& id, TimerManager::TimerAction action) { OnTimerChange(id, action); });
  for (const auto& timer : Game::Timers().GetAllTimers()) {
    if (timer && timer->Id) Added(*timer->Id);
  }
}

void TimerRows::Added(const TimerId& id) {
  // A timer of a kind that never gets a row has nothing to wait for.
  if (const auto timer = Game::Timers().GetTimerInfo(id); timer && !CanAddTimer(timer->TimerKind)) return;
  const std::string key(id.Id.Value());
  // The insert succeeds only for a key not yet waiting, so the waiting callback runs once per
  // wait, not once per event.
  if (!_timers.contains(key) && _newTimers.insert(key).second && _waiting) _waiting();
}

void TimerRows::OnTimerChange(const TimerId& id, TimerManager::TimerAction action) {
  const std::string key(id.Id.Value());
  switch (action) {
    case TimerManager::TimerAction::Added: Added(id); return;
    case TimerManager::TimerAction::Updated:
      // A timer that has a row passes through Added without effect. One with neither row nor wait
      // starts waiting again: a march dropped while standing in state 3 can so get its row after a
      // later update.
      if (!_newTimers.contains(key)) {
        Added(id);
      } else if (TryMakeRow(id)) {
        _newTimers.erase(key);
      }
      return;
    case TimerManager::TimerAction::Finished: {
      _newTimers.erase(key);
      auto found = _timers.find(key);
      if (found != _timers.end()) {
        if (found->second) found->second->Object().Destroy();
        _timers.erase(found);
        std::erase(_order, key);
      }
      // Runs even if the finished timer had no row.
      if (_changed) _changed();
      return;
    }
  }
  throw ArgumentOutOfRangeError("action");
}

void TimerRows::Step() {
  if (_newTimers.empty()) return;
  // Works on a copy of the keys, because erasing from the set while walking it would invalidate
  // the iterator.
  const std::vector<std::string> waiting(_newTimers.begin(), _newTimers.end());
  for (const std::string& key : waiting) {
    if (TryMakeRow(IdOf(key))) _newTimers.erase(key);
  }
}

TimerRows::Shape TimerRows::ShapeOf(const TimerInfo& timer) {
  if (!CanAddTimer(timer.TimerKind)) return {.ready = true, .shown = false};
  // An empty Shape has ready false, which keeps the timer waiting; ready without shown ends the
  // wait with no row.
  if (!Game::HasState()) return {};
  const TimerId& id = *timer.Id;
  if (timer.TimerKind == TimerKind::MarchTimer) {
    auto march = Game::State().MapManager().Context().UserMarches().GetMarchWithTimer(id, false);
    if (!march) return {};
    if (std::ranges::find(kStandingStates, march->MarchState) != std::end(kStandingStates)) {
      return {.ready = true, .shown = false};
    }
    return {.ready = true, .shown = true, .inverse = march->MarchState == kMovingBackward};
  }
  if (timer.TimerKind == TimerKind::BuildTimer) {
    auto cell = Game::State().City().GetCellWithTimer(MakeRef<TimerId>(id));
    if (!cell) return {};
    return {.ready = true, .shown = true, .inverse = cell->State == BuildingCellState::Deconstructing};
  }
  return {.ready = true, .shown = true};
}

bool TimerRows::TryMakeRow(const TimerId& id) {
  auto timer = Game::Timers().GetTimerInfo(id);
  if (!timer || !timer->Id) return false;
  const Shape shape = ShapeOf(*timer);
  if (!shape.ready) return false;
  if (!shape.shown) return true;
  // Counts as done, since waiting would not bring a template or container and the key would be
  // retried at every Step.
  if (!_template || !_container) return true;
  // The template is switched off before cloning so that the copy appears only once it has its
  // timer and direction.
  _template->Object().SetActive(false);
  auto copy = engine::SceneCloner::Clone(_template->Object(), _container);
  auto row = copy->GetComponent<TimerWidget>();
  row->Initialize(id);
  row->SetInverse(shape.inverse);
  copy->SetActive(true);
  const std::string key(id.Id.Value());
  _timers[key] = row;
  _order.push_back(key);
  // Comes after both the map and the order hold the row, so the callback can already count it and
  // find it.
  if (_changed) _changed();
  return true;
}

engine::Handle<TimerWidget> TimerRows::FirstToEnd() const {
  engine::Handle<TimerWidget> first;
  uint64_t least = std::numeric_limits<uint64_t>::max();
  const auto now = Game::TimeSource().Now();
  for (const std::string& key : _order) {
    const auto& row = _timers.at(key);
    auto timer = row ? Game::Timers().GetTimerInfo(IdOf(key)) : nullptr;
    if (!timer) continue;
    // What is left already counts the speed-ups granted; taking them off again would rank timers by a number
    // that wraps below zero.
    const uint64_t left = TimerInfoEx::SecondsToFinish(*timer, now);
    // With 30, 12 and 12 seconds left, the second row replaces the first and the third replaces
    // the second. The starting maximum lets any first timer through.
    if (left <= least) {
      least = left;
      first = row;
    }
  }
  return first;
}

void TimerRows::RefreshAll() {
  for (const auto& [key, row] : _timers) {
    if (row) row->Refresh();
  }
}

}  // namespace orbisk
