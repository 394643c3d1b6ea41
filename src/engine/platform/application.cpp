/*
 * Queues an SDL quit event, which Window::PollEvents later hands on as WindowEventKind::Quit; the
 * call itself ends nothing.
 */
#include "engine/platform/application.h"

#include <SDL.h>

#include "core/log.h"

namespace orbisk::engine::Application {

void RequestQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) < 0) Log::Warning("The quit request could not be queued: " + std::string(SDL_GetError()));
}

}  // namespace orbisk::engine::Application
