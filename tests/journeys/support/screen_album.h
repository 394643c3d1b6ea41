// ScreenAlbum: the pictures of the screens that journeys show, <root>/<build kind>/<id>.png, with <root>/index.html
// over all of them. Journeys run in processes of their own, side by side: each picture and the index are written
// through a temporary file and renamed into place. A picture asked for by name replaces any and marks its id
// (<root>/<build kind>/.named/<id>); one taken as its screen first shows replaces none of a marked id, so that a
// screen opened elsewhere without its record leaves the picture of the journey that set it up.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace orbisk::journeys {

class ScreenAlbum {
 public:
  ScreenAlbum(std::filesystem::path root, std::string kind) : _root(std::move(root)), _kind(std::move(kind)) {}

  // The screens' folder of this build: ORBISK_SCREENS_DIR, else the one the build names.
  static std::filesystem::path DefaultRoot();

  // How a picture came: asked for by name, or taken as its screen first showed.
  enum class Taken { ByName, AsItFirstShows };
  // Saves the picture and writes the index again; returns where the picture went.
  std::filesystem::path Save(const std::string& id, const engine::Image& picture, Taken taken = Taken::ByName) const;
  // Whether the id's picture was asked for by name, so that one taken as its screen first shows would not replace it.
  bool Keeps(const std::string& id) const;

  // Whether the screens that journeys show are pictured as they first show, in the whole process (on unless turned
  // off). Off, the frame of such a picture is drawn all the same, but no pixels are read back: a benchmark of the
  // client's memory turns it off, since a window's pixels held by the harness (5.5 MB on a PC) are not the client's.
  static void PictureFirstShowings(bool on);
  static bool PicturingFirstShowings();

 private:
  void WriteIndex() const;

  std::filesystem::path _root;
  std::string _kind;
};

}  // namespace orbisk::journeys
