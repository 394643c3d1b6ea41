// InspectValue: the shape of any value, sorted into null, scalar, array, map, collection or object, in that order of
// tests. Objects are values whose class has a member table; their members come from the table. A handle (Ref,
// smart or raw pointer, optional) stands for what it holds, or for null.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/ref.h"
#include "engine/members/inspect_node.h"
#include "engine/members/members.h"

namespace orbisk::engine {

namespace detail {

template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};

// Types that can be tested for null and dereferenced with *; InspectValue relies on both.
template <class V>
struct IsHandle : std::false_type {};
template <class V>
struct IsHandle<Ref<V>> : std::true_type {};
template <class V>
struct IsHandle<std::shared_ptr<V>> : std::true_type {};
template <class V, class D>
struct IsHandle<std::unique_ptr<V, D>> : std::true_type {};
template <class V>
struct IsHandle<Handle<V>> : std::true_type {};
// Pointers to char, const or not, are left out because they are read as text.
template <class V>
struct IsHandle<V*> : std::bool_constant<!std::is_same_v<std::remove_cv_t<V>, char>> {};

template <class V>
struct IsIndexed : std::false_type {};
template <class V, size_t N>
struct IsIndexed<std::array<V, N>> : std::true_type {};
template <class V, class A>
struct IsIndexed<std::vector<V, A>> : std::true_type {};
template <class V, size_t N>
struct IsIndexed<std::span<V, N>> : std::true_type {};
template <class V, size_t N>
struct IsIndexed<V[N]> : std::true_type {};

template <class V>
concept StringLike = std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                     std::is_same_v<V, const char*> || std::is_same_v<V, char*>;

// Needs both key_type and mapped_type, so a std::set, which has only the first, counts as a
// collection.
template <class V>
concept MapLike = std::ranges::range<V> && requires {
  typename V::key_type;
  typename V::mapped_type;
};

template <class V>
concept TextRecord = requires(const V& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

InspectNode NullNode();
InspectNode ScalarNode(std::string typeName, std::string text, bool quoted = false);
InspectNode CycleNode(std::string typeName);
InspectNode PositionKey(size_t position);
// The members of an object through its table, fields first, own class before its bases.
InspectNode ObjectNode(const MemberTarget& target, InspectContext& context);
std::string ArithmeticText(long double value, bool integral, bool isSigned);

// Kinds that convert to text use the name templates write, so an int gives "int32"; other types
// give their C++ name without namespace.
template <class V>
std::string TypeNameOf() {
  if constexpr (KindOf<V>() != ValueKind::Other)
    return TypeOf<V>().name;
  else
    return ShortTypeName(typeid(V));
}

template <class V>
InspectNode Scalar(const V& value) {
  // Comes before the StringLike test, which char pointers also pass, because making a std::string
  // from a null pointer is undefined.
  if constexpr (std::is_pointer_v<V>) {
    return value ? ScalarNode("string", std::string(value), true) : NullNode();
  } else if constexpr (StringLike<V>) {
    return ScalarNode("string", std::string(value), true);
  } else if constexpr (KindOf<V>() != ValueKind::Other) {
    return ScalarNode(TypeOf<V>().name, ValueText(TypeOf<V>(), std::any(value)), KindOf<V>() == ValueKind::String);
  } else if constexpr (std::is_same_v<V, char>) {
    // Tested before the numeric branch, which would show 'A' as 65.
    return ScalarNode("char", std::string(1, value));
  } else {
    // Takes the arithmetic types that have no kind of their own, such as short or unsigned int.
    return ScalarNode(TypeNameOf<V>(),
                      ArithmeticText(static_cast<long double>(value), std::is_integral_v<V>, std::is_signed_v<V>));
  }
}

}  // namespace detail

// The order of the tests matters. A std::string is also a range, so text is tested before ranges,
// and a type with ToString shows that text even if it is a range or has a member table.
template <class V>
InspectNode InspectValue(const V& value, InspectContext& context) {
  using D = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return detail::NullNode();
  } else if constexpr (detail::IsOptional<D>::value) {
    // An optional holds its value inside itself, so it adds nothing to the cycle path.
    return value ? InspectValue(*value, context) : detail::NullNode();
  } else if constexpr (detail::IsHandle<D>::value) {
    if (!value) return detail::NullNode();
    const void* address = &*value;
    // Only objects on the way down count, so one object held by two siblings is shown in full
    // twice. Starting from a handle to A, where A and B hold each other, the path grows to A, B,
    // and the next A becomes "(cycle)". An object passed directly, not through a handle, is not
    // put on the path and so can appear once more before the walk stops.
    if (std::ranges::find(context.path, address) != context.path.end()) {
      return detail::CycleNode(detail::TypeNameOf<std::remove_cvref_t<decltype(*value)>>());
    }
    context.path.push_back(address);
    InspectNode node = InspectValue(*value, context);
    // Must match the push above, or later siblings holding this object would be taken for cycles.
    context.path.pop_back();
    return node;
  } else if constexpr (detail::StringLike<D> || std::is_arithmetic_v<D> || std::is_enum_v<D>) {
    return detail::Scalar<D>(value);
  } else if constexpr (detail::TextRecord<D>) {
    return detail::ScalarNode(detail::TypeNameOf<D>(), value.ToString());
  } else if constexpr (detail::IsIndexed<D>::value || detail::MapLike<D> || std::ranges::range<D>) {
    InspectNode node;
    node.kind = detail::IsIndexed<D>::value ? InspectNode::Kind::Array
                : detail::MapLike<D>        ? InspectNode::Kind::Map
                                            : InspectNode::Kind::Collection;
    node.typeName = detail::TypeNameOf<D>();
    size_t position = 0;
    for (const auto& element : value) {
      if constexpr (detail::MapLike<D>) {
        // Keys are inspected like values, so a map's key may itself be a handle or an object.
        node.entries.push_back({InspectValue(element.first, context), InspectValue(element.second, context)});
      } else {
        node.entries.push_back({detail::PositionKey(position++), InspectValue(element, context)});
      }
    }
    return node;
  } else if constexpr (Described<D>) {
    // The target holds a plain void*, hence the cast; ObjectNode only inspects, through functions
    // that take a const pointer.
    return detail::ObjectNode(TargetOf(const_cast<D&>(value)), context);
  } else {
    // A base without a table of its own (a Component behind a Handle, say) shows the table of its run-time class.
    if constexpr (std::is_polymorphic_v<D>) {
      if (const ClassInfo* info = MemberRegistry::FindByType(typeid(value))) {
        // dynamic_cast to void* gives the start of the most derived object, which is what the
        // run-time class's table expects. With multiple inheritance that address can differ from
        // &value.
        return detail::ObjectNode(MemberTarget(*info, dynamic_cast<void*>(const_cast<D*>(&value))), context);
      }
    }
    // Nothing is known of the members, so the node has a type name and no entries.
    InspectNode node;
    node.kind = InspectNode::Kind::Object;
    node.typeName = detail::TypeNameOf<D>();
    return node;
  }
}

}  // namespace orbisk::engine
