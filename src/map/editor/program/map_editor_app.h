// MapEditorApp: the map editor as a program: a window over the kingdom map's data files, the editor's tools fed
// from the mouse and keyboard, and its commands on keys. Each command says in the log what it did.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace orbisk {

struct MapEditorOptions {
  // Default: the content's map folder and built-in resources, beside the program.
  std::filesystem::path data;
  std::filesystem::path resources;
  int width = 1600, height = 900;
  // Stops after this many frames (none: when the window closes).
  std::optional<int> frames;
  // Writes the window's last frame here.
  std::optional<std::filesystem::path> capture;
  // Commands to run once the map is there, as their keys name them ("1f" paints with the first suite, fills).
  std::string script;
};

class MapEditorApp {
 public:
  explicit MapEditorApp(const MapEditorOptions& options);
  ~MapEditorApp();
  // Runs frames until the window closes or the frames are done.
  int Run();

  // What each key does; shown by --help too.
  static const char* KeysHelp();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk
