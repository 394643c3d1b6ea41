// The shape of a value as the inspector sees it, before it becomes text. Member tables make these for their members,
// so that an object can be walked without knowing its type at compile time.
#pragma once

#include <string>
#include <vector>

namespace orbisk::engine {

struct InspectEntry;

struct InspectNode {
  enum class Kind { Null, Scalar, Array, Map, Collection, Object };

  Kind kind = Kind::Null;
  std::string typeName;
  // Scalars: their plain text; `quoted` is set for strings, which the compact form puts in quotes.
  std::string text;
  bool quoted = false;
  // Arrays, maps, collections and objects, in order. An array's or a collection's keys are positions, a map's are
  // its keys, an object's are member names.
  std::vector<InspectEntry> entries;
};

struct InspectEntry {
  InspectNode key;
  InspectNode value;
};

// What a walk needs to know as it goes: the visibility asked for, and the objects on the way down, to stop at a
// cycle instead of recursing forever.
struct InspectContext {
  bool includePrivate = true;
  std::vector<const void*> path;
};

}  // namespace orbisk::engine
