// The map editor's entry point: the command line and the run.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "core/log.h"
#include "engine/platform/graphics_unavailable_error.h"
#include "map/editor/program/map_editor_app.h"

// Options are bound by reference, so they hold their defaults until the parse fills them in.
int main(int argc, char** argv) {
  orbisk::MapEditorOptions options;
  CLI::App app{"Orbisk map editor: paints decor and locked cells of the kingdom map and saves its data files",
               "orbisk-map-editor"};
  app.footer(orbisk::MapEditorApp::KeysHelp());
  app.add_option("--data", options.data, "Folder of the map's data files (default: the content's map folder)");
  app.add_option("--resources", options.resources, "Folder of the built-in resources (the ground tiles' file)");
  app.add_option("--width", options.width, "Window width")->check(CLI::Range(320, 8192));
  app.add_option("--height", options.height, "Window height")->check(CLI::Range(240, 8192));
  app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  app.add_option("--capture", options.capture, "Write the last frame to this PNG file");
  app.add_option("--script", options.script, "Keys to press once the map has loaded");
  // The macro returns from main by itself on a bad option or on --help, so neither opens a window.
  CLI11_PARSE(app, argc, argv);
  try {
    // Constructing the editor opens the window and can throw, so it stands inside the try. A lack
    // of graphics has its own exit code, 3, which lets a script tell it from other failures, which
    // give 1.
    orbisk::MapEditorApp editor(options);
    return editor.Run();
  } catch (const orbisk::engine::GraphicsUnavailableError& error) {
    std::fprintf(stderr, "orbisk-map-editor: %s\n", error.what());
    return 3;
  } catch (...) {
    orbisk::Log::Exception(std::current_exception());
    return 1;
  }
}
