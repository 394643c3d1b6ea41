// What nearly every source of the interface, the city, the map and the screens includes, compiled once: the
// standard headers, the generated records, and the scene's components with their member tables and tasks.
#pragma once

#include "pch/std.h"
#include "protocol/messages.h"

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/log.h"
#include "core/promise_task.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
