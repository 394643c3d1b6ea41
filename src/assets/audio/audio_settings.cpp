#include "assets/audio/audio_settings.h"

#include <pugixml.hpp>

#include "core/errors.h"

namespace orbisk::assets {

AudioSettings AudioSettings::Load(const std::filesystem::path& path) {
  pugi::xml_document document;
  const auto parsed = document.load_file(path.c_str());
  if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
    throw IoError("No audio settings at " + path.string());
  }
  auto root = document.child("AudioSettings");
  if (!parsed || !root) throw DataError("Not audio settings: " + path.string() + " (" + parsed.description() + ")");
  AudioSettings settings;
  for (auto layer : root.children("layer")) {
    settings.Layers.push_back({layer.attribute("name").value(), layer.attribute("uid").as_int(),
                               layer.attribute("commonSource").as_bool(), layer.attribute("volume").as_float(1.0f)});
  }
  return settings;
}

}  // namespace orbisk::assets
