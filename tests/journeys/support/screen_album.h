// ScreenAlbum: the pictures of the screens that journeys show, <root>/<build kind>/<id>.png, with <root>/index.html
// over all of them. Journeys run in processes of their own, side by side: each picture and the index are written
// through a temporary file and renamed into place.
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

  // Saves the picture and writes the index again; returns where the picture went.
  std::filesystem::path Save(const std::string& id, const engine::Image& picture) const;

 private:
  void WriteIndex() const;

  std::filesystem::path _root;
  std::string _kind;
};

}  // namespace orbisk::journeys
