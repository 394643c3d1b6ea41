// Starting a routine from code that has no component of its own: on the game's persistent object, or on the
// component named, stepped once a frame. Run and Wait are the same; the caller picks the word that reads better.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace orbisk::EnumeratorEx {

// Throws when the game has no routine host yet. Either way the first step runs inside the call, and a routine on
// a component stops when its object is deactivated.
engine::RoutineHandle Run(engine::Routine routine);
engine::RoutineHandle Wait(engine::Routine routine);
engine::RoutineHandle Wait(engine::Routine routine, engine::Component& component);

}  // namespace orbisk::EnumeratorEx
