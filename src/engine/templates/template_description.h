// A template read and checked: a tree of scene objects to be, each with its components by class and the values its
// attributes give them. Nodes sit in one vector in document order, root first, and name each other by index, so a
// description can be instantiated or copied without fixing pointers. Includes are already expanded.
#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/members/class_info.h"
#include "engine/members/source_error.h"

namespace orbisk::engine {

// One attribute of a node, resolved to the member it sets.
struct TemplateValue {
  enum class Kind {
    Text,       // a plain value, already converted to the member's type (an ActionName checked against the model)
    Reference,  // "#id" (a list: "#a #b"): the scene object (or its component) of another node of the same template
    Binding,    // "{Member}" or "{Member:param}": left to the binding layer
  };

  Kind kind = Kind::Text;
  std::string attribute;
  std::string text;  // as written
  SourcePosition where;
  // The component of the node whose member this sets (an index into TemplateNode::components), or nullopt for a
  // member of the scene object itself.
  std::optional<size_t> component;
  const MemberInfo* member = nullptr;

  std::any value;               // Text
  std::vector<size_t> targets;  // Reference: the index of each node named (a list of handles may name several)
  std::string boundMember;      // Binding: the member of the model that is read
  std::string parameter;        // Binding: the text after ':', empty when none
  size_t modelNode = 0;         // Binding and ActionName: the node whose model is read
};

struct TemplateComponent {
  const ClassInfo* info = nullptr;
  // Named by model="…": the view-model that bindings at and below this node read.
  bool isModel = false;
};

struct TemplateNode {
  std::string element;  // the element's name as written, or the included template's root element
  std::string id;       // the id in the file that wrote it; empty when none
  SourcePosition where;
  std::optional<size_t> parent;
  std::vector<size_t> children;
  std::vector<TemplateComponent> components;
  std::vector<TemplateValue> values;
};

struct TemplateDescription {
  std::string name;                 // "Popups/DestroyBuilding"
  std::vector<TemplateNode> nodes;  // nodes[0] is the root
  // Every file read to make it, the template's own first.
  std::vector<std::string> files;

  const TemplateNode& Root() const { return nodes.front(); }
};

}  // namespace orbisk::engine
