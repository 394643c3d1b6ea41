// Where the map's data files are read from, and what their loads run on: the folder (or URL) of the read-only
// files shipped with the program, the main thread's dispatcher, the HTTP client for a URL, and the lifetime that
// owns every load and its ready signal.
#pragma once

#include <filesystem>
#include <string>

#include "core/dispatcher.h"
#include "core/lifetime.h"

namespace orbisk::engine {
class HttpClient;
}

namespace orbisk {

class GameContextProvider;

struct MapDataFolder {
  std::string Root;
  // None runs deliveries inline.
  IDispatcher* Dispatcher = nullptr;
  engine::HttpClient* Http = nullptr;
  orbisk::Lifetime Lifetime;

  // The game's folder over the context's dispatcher and lifetime.
  static MapDataFolder Of(const GameContextProvider& context, engine::HttpClient* http = nullptr);
  // The shipped map files: "map" beside the rest of the content.
  static std::filesystem::path DefaultRoot();
  // The dispatcher to hand on: the given one, or one that runs each action at once.
  IDispatcher& DispatcherOrInline() const;
};

}  // namespace orbisk
