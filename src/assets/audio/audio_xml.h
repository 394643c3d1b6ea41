// Reading the sound's XML files (the libraries, the layers).
#pragma once

#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace orbisk::assets {

// The root element `root` of the file, read into `document`: IoError when the file is missing or cannot be read,
// DataError when it does not read or has no such root. `what` names the kind of file ("audio library") in the
// messages.
pugi::xml_node ReadAudioXml(pugi::xml_document& document, const std::filesystem::path& path, const char* root,
                            const std::string& what);

}  // namespace orbisk::assets
