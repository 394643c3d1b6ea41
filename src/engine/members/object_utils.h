// ObjectUtils: any value and everything reachable from it as one text, for logs and the developer console.
//
// Two forms: an indented one with a line per value ("#key: type text"), and a compact one without blanks that reads
// like JSON (strings are quoted but not escaped; map entries are each wrapped in braces). Objects show the members
// of their table: fields, then properties, own class before its bases; non-public ones only with includePrivate,
// and never those of a base class. A value met again on its own way down shows as "(cycle)" instead of recursing.
#pragma once

#include <string>

#include "engine/members/inspect_value.h"

namespace orbisk::engine {

class ObjectUtils {
 public:
  template <class V>
  static std::string Inspect(const V& value, bool asJson = false, bool includePrivate = true) {
    InspectContext context;
    context.includePrivate = includePrivate;
    InspectNode node = InspectValue(value, context);
    return asJson ? InspectAsJson(node) : InspectIndented(node, "", nullptr);
  }

  // The two forms of an already walked value.
  static std::string InspectAsJson(const InspectNode& node);
  static std::string InspectIndented(const InspectNode& node, const std::string& space, const std::string* objKey);
};

}  // namespace orbisk::engine
