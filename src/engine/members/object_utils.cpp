/*
 * Turns an already walked InspectNode tree into text by recursion, in one of two forms. The
 * indented form hands the indentation and the entry's key down, so each call writes its own line
 * start; the compact form returns bare fragments that the caller joins with commas and brackets.
 * No state is kept between calls.
 */
#include "engine/members/object_utils.h"

namespace orbisk::engine {
namespace {

constexpr std::string_view kStep = "   ";

// The text of a map key in the indented form: a scalar's text, else its type's name.
std::string KeyText(const InspectNode& key) {
  if (key.kind == InspectNode::Kind::Null) return "null";
  return key.kind == InspectNode::Kind::Scalar ? key.text : key.typeName;
}

}  // namespace

std::string ObjectUtils::InspectIndented(const InspectNode& node, const std::string& space, const std::string* objKey) {
  if (node.kind == InspectNode::Kind::Null) return objKey ? space + "#" + *objKey + ": null" : space + "null";
  std::string out = (objKey ? space + "#" + *objKey + ": " : space) + node.typeName + " ";
  if (node.kind == InspectNode::Kind::Scalar) return out + node.text;
  out += '\n';
  std::string inner = space + std::string(kStep);
  for (const InspectEntry& entry : node.entries) {
    std::string entryKey = KeyText(entry.key);
    out += InspectIndented(entry.value, inner, &entryKey);
    // A nested node that is neither null nor scalar already ends in a line break, so this one
    // leaves a blank line after it.
    out += '\n';
  }
  return out;
}

std::string ObjectUtils::InspectAsJson(const InspectNode& node) {
  switch (node.kind) {
    case InspectNode::Kind::Null: return "null";
    case InspectNode::Kind::Scalar: return node.quoted ? "\"" + node.text + "\"" : node.text;
    case InspectNode::Kind::Array:
    case InspectNode::Kind::Collection: {
      std::string out = "[";
      for (size_t i = 0; i < node.entries.size(); ++i) out += (i ? "," : "") + InspectAsJson(node.entries[i].value);
      return out + "]";
    }
    case InspectNode::Kind::Map: {
      std::string out = "{";
      for (size_t i = 0; i < node.entries.size(); ++i) {
        // With unquoted scalars, a map of 1 to 2 and 3 to 4 gives {{1:2},{3:4}}; a key is rendered
        // recursively too, so it may be a whole object.
        out += std::string(i ? "," : "") + "{" + InspectAsJson(node.entries[i].key) + ":" +
               InspectAsJson(node.entries[i].value) + "}";
      }
      return out + "}";
    }
    case InspectNode::Kind::Object: {
      std::string out = "{";
      for (size_t i = 0; i < node.entries.size(); ++i) {
        out +=
            std::string(i ? "," : "") + InspectAsJson(node.entries[i].key) + ":" + InspectAsJson(node.entries[i].value);
      }
      return out + "}";
    }
  }
  return {};
}

}  // namespace orbisk::engine
