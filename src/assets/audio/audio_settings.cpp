/*
 * Reads the sound's layers from XML through a shared opener that tells an absent file from a
 * malformed one by the type of error thrown.
 */
#include "assets/audio/audio_settings.h"

#include "assets/audio/audio_xml.h"
#include "core/errors.h"

namespace orbisk::assets {

pugi::xml_node ReadAudioXml(pugi::xml_document& document, const std::filesystem::path& path, const char* root,
                            const std::string& what) {
  // The node returned belongs to the caller's document, which must outlive it.
  const auto parsed = document.load_file(path.c_str());
  if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
    throw IoError("No " + what + " at " + path.string());
  }
  auto node = document.child(root);
  // A well-formed file with another root element fails here too.
  if (!parsed || !node) throw DataError("Not " + what + ": " + path.string() + " (" + parsed.description() + ")");
  return node;
}

AudioSettings AudioSettings::Load(const std::filesystem::path& path) {
  pugi::xml_document document;
  const auto root = ReadAudioXml(document, path, "AudioSettings", "audio settings");
  AudioSettings settings;
  for (auto layer : root.children("layer")) {
    // Absent attributes take pugixml's defaults or the one given: a bare layer element yields an
    // empty name, uid 0, no common source and volume 1.
    settings.Layers.push_back({layer.attribute("name").value(), layer.attribute("uid").as_int(),
                               layer.attribute("commonSource").as_bool(), layer.attribute("volume").as_float(1.0f)});
  }
  return settings;
}

}  // namespace orbisk::assets
