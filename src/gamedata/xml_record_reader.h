// A record of the schema read from an XML text. The document's root element is the record; each field is the child
// element named after it, which holds the value as text (a number, true or false, an enum value by name or by number,
// a string, bytes in base64) or, for a record, its own fields as child elements. A list field's element holds one
// child element per item, whatever the item elements are named. Fields without an element keep their initial value;
// elements that name no field are passed over. Text that does not read throws DataError.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "core/errors.h"
#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/enum_info.h"
#include "protocol/fields.h"
#include "protocol/nullable.h"

namespace orbisk {

namespace xml_record {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class T>
struct IsNullable : std::false_type {};
template <class T>
struct IsNullable<Nullable<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

[[noreturn]] void Fail(const pugi::xml_node& node, std::string_view what);
bool ReadBool(const pugi::xml_node& node);
double ReadDouble(const pugi::xml_node& node);
Bytes ReadBase64(const pugi::xml_node& node);

template <class T>
T ReadInteger(const pugi::xml_node& node) {
  const std::string_view text = node.text().get();
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) Fail(node, "is not a whole number in range");
  return value;
}

template <class T>
void ReadValue(const pugi::xml_node& node, T& value);

template <class T>
void ReadRecord(const pugi::xml_node& node, T& record) {
  VisitFields(record, [&node](std::string_view name, auto& member) {
    if (const auto child = node.child(std::string(name).c_str())) ReadValue(child, member);
  });
}

template <class T>
void ReadValue(const pugi::xml_node& node, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = ReadBool(node);
  } else if constexpr (ProtocolEnum<T>) {
    const std::string_view text = node.text().get();
    if (const auto named = ParseEnum<T>(text)) {
      value = *named;
    } else {
      value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(node));
    }
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadInteger<T>(node);
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(ReadDouble(node));
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = node.text().get();
  } else if constexpr (std::is_same_v<T, Bytes>) {
    value = ReadBase64(node);
  } else if constexpr (IsNullable<T>::value) {
    ReadValue(node, value.Set());
  } else if constexpr (IsRef<T>::value) {
    if (!value) value = MakeRef<typename T::element_type>();
    ReadRecord(node, *value);
  } else if constexpr (IsList<T>::value) {
    for (const auto& item : node.children()) {
      if (item.type() == pugi::node_element) ReadValue(item, value.emplace_back());
    }
  } else {
    ReadRecord(node, value);
  }
}

// The root element of the document in `text`; throws DataError when the text is not well-formed XML.
pugi::xml_node ParseRoot(pugi::xml_document& document, std::string_view text);

}  // namespace xml_record

// The record that the XML document in `text` describes.
template <class T>
T ReadXmlRecord(std::string_view text) {
  pugi::xml_document document;
  T record;
  xml_record::ReadRecord(xml_record::ParseRoot(document, text), record);
  return record;
}

}  // namespace orbisk
