/*
 * Reaches the system clipboard through SDL, and does nothing while SDL's video subsystem is not
 * running.
 */
#include "engine/input/clipboard.h"

#include <SDL.h>

namespace orbisk::engine {

std::string SdlClipboard::Get() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // SDL allocated the text; null is accepted.
  SDL_free(text);
  return result;
}

void SdlClipboard::Set(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace orbisk::engine
