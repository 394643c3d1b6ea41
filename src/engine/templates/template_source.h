// A template file as written, before any name in it is looked up: elements, attributes and their lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbisk::engine {

struct TemplateSourceAttribute {
  std::string name, value;
  int line = 0;
};

struct TemplateSourceElement {
  std::string name;
  int line = 0;
  std::vector<TemplateSourceAttribute> attributes;
  std::vector<TemplateSourceElement> children;

  const TemplateSourceAttribute* Attribute(std::string_view attribute) const {
    for (const auto& a : attributes) {
      if (a.name == attribute) return &a;
    }
    return nullptr;
  }
};

struct TemplateSource {
  std::string file;  // as errors name it: "Popups/DestroyBuilding.xml"
  TemplateSourceElement root;
};

// Reads XML text into a source. SourceError for malformed XML, for text between elements (templates put every
// value in an attribute), and for a document without exactly one root element.
TemplateSource ReadTemplateSource(std::string file, std::string_view xml);

}  // namespace orbisk::engine
