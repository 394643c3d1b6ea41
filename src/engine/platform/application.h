// The application as a whole: asking it to end the way closing the window does, so the frame loop finishes its
// frame and shuts down in order.
#pragma once

namespace orbisk::engine::Application {

void RequestQuit();

}  // namespace orbisk::engine::Application
