// TypeRegistry: every message and enum of a schema under a small integer key, and the codecs behind each key.
//
// The schema compiler emits tables of TypeEntry, each entry with its key, and a function that returns the registry
// built over them. A key may stand empty: then no type has it. Keys are handles inside the process only: no codec
// writes one and nested messages are coded by direct calls. The table is built once, on first use, and only read
// afterwards, so any thread may use it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "protocol/bytes.h"
#include "protocol/protocol_value.h"

namespace orbisk {

class WireReader;
class WireWriter;

struct TypeEntry {
  int Key;
  std::string_view FullName;  // the schema's name, with its package
  std::string_view Name;      // the name in code
  const std::type_info* Type;
  bool IsEnum;
  std::shared_ptr<void> (*Create)();
  void (*Write)(const void* value, WireWriter& writer);
  void (*Read)(void* value, WireReader& reader);
};

// How strictly a read treats fields that the schema does not declare.
enum class UnknownFields {
  Keep,  // kept with the record, byte for byte, and written back after the known fields
  Fail,  // a DataError: for checking that a peer speaks exactly our schema
};

class TypeRegistry {
 public:
  // Each entry of the parts goes under its key. Throws InvalidOperationError when a type or a key stands in them
  // twice.
  explicit TypeRegistry(std::initializer_list<std::span<const TypeEntry>> parts);

  // One more than the highest key.
  int Count() const noexcept { return static_cast<int>(_entries.size()); }
  // The key of exactly that type, or -1 when the registry does not hold it.
  int KeyOf(const std::type_info& type) const noexcept;
  int KeyOf(std::string_view fullName) const noexcept;
  // The entry of a key, or nullptr for a key that no type has.
  const TypeEntry* Find(int key) const noexcept;

  // Writes `value` as the type of `key`, appending to `out`. A key outside the registry writes nothing. An empty
  // message value throws NullReferenceError, a value of another type InvalidCastError.
  void Serialize(int key, const ProtocolValue& value, Bytes& out) const;
  // Reads one value of the type of `key` from all of `bytes`. A message is read into `into` when given (merging),
  // else into a new record. A key outside the registry reads nothing and returns an empty value. Malformed bytes
  // throw DataError.
  ProtocolValue Deserialize(int key, ByteView bytes, ProtocolValue into = {},
                            UnknownFields unknown = UnknownFields::Keep) const;

  // The typed paths behind the serializer's templates; `value` is of the key's type.
  void WriteRecord(int key, const void* value, Bytes& out) const;
  void ReadRecord(int key, void* value, ByteView bytes, UnknownFields unknown = UnknownFields::Keep) const;

 private:
  const TypeEntry& At(int key) const;

  std::vector<TypeEntry> _entries;  // by key; an empty key has an entry without a type
  std::unordered_map<std::type_index, int> _byType;
  std::unordered_map<std::string_view, int> _byName;
};

// The protocol type of a record: its key and registry. The schema compiler specialises it for every message and
// enum; ProtocolType<T>::Key is usable at compile time.
template <class T>
struct ProtocolType;

template <class T>
concept ProtocolRecord = std::is_class_v<T> && requires {
  { ProtocolType<T>::Key } -> std::convertible_to<int>;
  ProtocolType<T>::Registry();
};

}  // namespace orbisk
