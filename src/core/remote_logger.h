// IRemoteLogger: the sink that ships records to the log collection server, as the log handler sees it. It takes the
// same two calls as a log handler.
#pragma once

#include "core/log.h"

namespace orbisk {

// Guards itself: a failure inside it must not escape, and it ignores records whose context is itself, so that its
// own error reports do not loop through it.
class IRemoteLogger : public ILogHandler {};

}  // namespace orbisk
