// TimerRows: the rows of running timers that a HUD panel keeps, one TimerWidget per timer that the player should
// see. A timer gets its row once everything the row needs is known (its record, and the march or the city cell
// that runs it); until then it waits and is tried again at each Step, which the panel calls each frame while any
// waits. Rows stand in the order they were made and
// follow their timers by themselves; a finished timer's row goes.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/timer_manager.h"
#include "protocol/messages.h"
#include "ui/widgets/game/timer_widget.h"

namespace orbisk {

class TimerRows {
 public:
  // Whether a timer of the kind ever gets a row: the daily, chest, VIP, booster and hidden timers do not.
  static bool CanAddTimer(TimerKind kind);

  // `changed` runs after a row came or went, `waiting` when a timer begins to wait for its row.
  TimerRows(engine::Handle<TimerWidget> rowTemplate, engine::Handle<engine::SceneObject> container,
            std::function<void()> changed, std::function<void()> waiting = nullptr);

  // Follows the game's timer table until `lifetime` ends, starting with every timer it holds.
  void Listen(const Lifetime& lifetime);
  void OnTimerChange(const TimerId& id, TimerManager::TimerAction action);
  // Makes the rows that have become possible.
  void Step();

  size_t Count() const noexcept { return _timers.size(); }
  size_t Waiting() const noexcept { return _newTimers.size(); }
  const std::map<std::string, engine::Handle<TimerWidget>>& Rows() const noexcept { return _timers; }
  // The row whose timer ends first; a later row wins a tie. Empty without rows that still have their timer.
  engine::Handle<TimerWidget> FirstToEnd() const;
  void RefreshAll();

  // Whether the row of a timer runs backwards (a march coming home, a building coming down); nullopt while what
  // decides it is not known yet, and no row at all (`shown` false) for marches that stand still at their target.
  struct Shape {
    bool ready = false;
    bool shown = false;
    bool inverse = false;
  };
  static Shape ShapeOf(const TimerInfo& timer);

 private:
  // True when the timer is done with: it has its row, or will never have one.
  bool TryMakeRow(const TimerId& id);
  void Added(const TimerId& id);

  engine::Handle<TimerWidget> _template;
  engine::Handle<engine::SceneObject> _container;
  std::function<void()> _changed, _waiting;
  std::map<std::string, engine::Handle<TimerWidget>> _timers;
  std::vector<std::string> _order;
  std::set<std::string> _newTimers;
};

}  // namespace orbisk
