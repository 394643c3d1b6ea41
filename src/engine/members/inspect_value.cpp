/*
 * Builds the nodes of the inspector's tree. ObjectNode walks a class's lineage and calls the
 * inspect function of each visible member, passing the same context down so that visibility and
 * the cycle path hold for the whole walk.
 */
#include "engine/members/inspect_value.h"

#include <cmath>
#include <sstream>

namespace orbisk::engine::detail {

InspectNode NullNode() { return {}; }

InspectNode ScalarNode(std::string typeName, std::string text, bool quoted) {
  InspectNode node;
  node.kind = InspectNode::Kind::Scalar;
  node.typeName = std::move(typeName);
  node.text = std::move(text);
  node.quoted = quoted;
  return node;
}

InspectNode CycleNode(std::string typeName) { return ScalarNode(std::move(typeName), "(cycle)"); }

InspectNode PositionKey(size_t position) { return ScalarNode("int32", std::to_string(position)); }

std::string ArithmeticText(long double value, bool integral, bool isSigned) {
  if (integral) {
    return isSigned ? std::to_string(static_cast<long long>(value))
                    : std::to_string(static_cast<unsigned long long>(value));
  }
  std::ostringstream out;
  // 17 significant digits are enough to read a double back exactly.
  out.precision(17);
  out << static_cast<double>(value);
  return out.str();
}

InspectNode ObjectNode(const MemberTarget& target, InspectContext& context) {
  InspectNode node;
  node.kind = InspectNode::Kind::Object;
  node.typeName = target.Class().Name();
  const auto& lineage = target.Class().Lineage();
  auto addAll = [&](auto entriesOf) {
    for (const auto& ancestor : lineage) {
      bool own = ancestor.info == &target.Class();
      for (const MemberInfo& member : entriesOf(*ancestor.info)) {
        // Private members show only when asked for and declared by the object's own class; a
        // base's private members stay out even with includePrivate set.
        if (!member.isPublic && !(context.includePrivate && own)) continue;
        // The pointer is moved to the declaring class first, because inspect expects an object of
        // the class whose table holds the member.
        node.entries.push_back(
            {ScalarNode("string", member.name, true), member.inspect(ancestor.up(target.Object()), context)});
      }
    }
  };
  addAll([](const ClassInfo& c) -> const auto& { return c.Fields(); });
  addAll([](const ClassInfo& c) -> const auto& { return c.Properties(); });
  return node;
}

}  // namespace orbisk::engine::detail
