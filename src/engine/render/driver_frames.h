// How many ended frames the driver may still be drawing while the program makes the next one: 1, or 0 on a renderer
// that draws on the processors (Mesa's without a GPU), where drawing the last frame meanwhile gains no frames and only
// slows the new one down, so the batcher waits until it is done (SpriteBatcher::Begin). A texture that frames read and
// that is written from frame to frame keeps a copy for each frame the driver may be behind, and one more. Needs a
// current GL context; main thread.
#pragma once

#include <cstddef>
#include <optional>

namespace orbisk::engine {

size_t DriverFramesBehind();
// Answers `frames` in place of what the driver is, until reset with nullopt: for tests of both kinds of driver.
void SetDriverFramesBehind(std::optional<size_t> frames);

}  // namespace orbisk::engine
