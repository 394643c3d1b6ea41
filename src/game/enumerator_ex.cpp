#include "game/enumerator_ex.h"

#include <utility>

#include "engine/scene/routine_provider.h"
#include "game/game.h"

namespace orbisk::EnumeratorEx {

engine::RoutineHandle Run(engine::Routine routine) { return Game::RoutineProvider().StartRoutine(std::move(routine)); }

engine::RoutineHandle Wait(engine::Routine routine) { return Run(std::move(routine)); }

engine::RoutineHandle Wait(engine::Routine routine, engine::Component& component) {
  return component.StartRoutine(std::move(routine));
}

}  // namespace orbisk::EnumeratorEx
