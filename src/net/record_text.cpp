/*
 * Renders a protocol value as text by looking up its runtime type in a table built once from the
 * schema's RPC and push macros.
 */
#include "net/record_text.h"

#include <typeindex>
#include <unordered_map>

#include "core/errors.h"
#include "protocol/messages.h"
#include "protocol/services.h"
#include "protocol/text_form.h"

namespace orbisk {

namespace {

using TextFunction = std::string (*)(const ProtocolValue&);

template <class T>
std::string TextFor(const ProtocolValue& record) {
  return TextOf(record.As<T>());
}

const std::unordered_map<std::type_index, TextFunction>& TextTable() {
// A type used by several methods is listed more than once; the map keeps one entry, and the
// duplicates hold the same function.
#define ORBISK_NET_TYPES(Name, Request, Reply) {typeid(Request), &TextFor<Request>}, {typeid(Reply), &TextFor<Reply>},
  static const std::unordered_map<std::type_index, TextFunction> table = {ORBISK_RPC_METHODS(ORBISK_NET_TYPES)
                                                                              ORBISK_PUSH_METHODS(ORBISK_NET_TYPES)};
#undef ORBISK_NET_TYPES
  return table;
}

}  // namespace

std::string RecordText(const ProtocolValue& record) {
  if (!record) return {};
  const auto& table = TextTable();
  const auto found = table.find(std::type_index(*record.Type()));
  // A type outside the schema's methods gives its type name only.
  return found == table.end() ? TypeName(*record.Type()) : found->second(record);
}

}  // namespace orbisk
