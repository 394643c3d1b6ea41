/*
 * Builds a table indexed by key, with two maps that lead from a type or a full name back to the
 * key, and runs the codecs found there. Serialize and Deserialize check the type of the value they
 * are given, while WriteRecord and ReadRecord take a bare pointer and rely on the caller for it.
 * Deserialize reads through ReadRecord, so wire faults on either path come out as a DataError.
 */
#include "protocol/type_registry.h"

#include <protozero/exception.hpp>

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "protocol/wire_reader.h"
#include "protocol/wire_writer.h"

namespace orbisk {

TypeRegistry::TypeRegistry(std::initializer_list<std::span<const TypeEntry>> parts) {
  // The first pass only measures. Keys 0, 2 and 5 give a highest of 5 and so six slots, of which
  // 1, 3 and 4 stay without a type; with no entries, -1 gives an empty table.
  size_t count = 0;
  int highest = -1;
  for (const auto& part : parts) {
    count += part.size();
    for (const auto& entry : part) highest = std::max(highest, entry.Key);
  }
  _entries.resize(static_cast<size_t>(highest + 1), TypeEntry{});
  _byType.reserve(count);
  _byName.reserve(count);
  for (const auto& part : parts) {
    for (const auto& entry : part) {
      auto& slot = _entries[static_cast<size_t>(entry.Key)];
      if (slot.Type) {
        throw InvalidOperationError("The key " + std::to_string(entry.Key) + " is given to " +
                                    std::string(slot.FullName) + " and " + std::string(entry.FullName));
      }
      // emplace refuses a key already present, which is how a repeat shows. The name map holds
      // views, so the characters behind FullName must outlive the registry.
      if (!_byType.emplace(*entry.Type, entry.Key).second || !_byName.emplace(entry.FullName, entry.Key).second) {
        throw InvalidOperationError("The type " + std::string(entry.FullName) + " is registered twice");
      }
      slot = entry;
    }
  }
}

int TypeRegistry::KeyOf(const std::type_info& type) const noexcept {
  const auto found = _byType.find(type);
  return found == _byType.end() ? -1 : found->second;
}

int TypeRegistry::KeyOf(std::string_view fullName) const noexcept {
  const auto found = _byName.find(fullName);
  return found == _byName.end() ? -1 : found->second;
}

const TypeEntry* TypeRegistry::Find(int key) const noexcept {
  if (key < 0 || key >= Count()) return nullptr;
  const auto& entry = _entries[static_cast<size_t>(key)];
  return entry.Type ? &entry : nullptr;
}

const TypeEntry& TypeRegistry::At(int key) const {
  const auto* entry = Find(key);
  if (!entry) throw ArgumentOutOfRangeError("key", std::to_string(key), "No protocol type has this key");
  return *entry;
}

void TypeRegistry::Serialize(int key, const ProtocolValue& value, Bytes& out) const {
  const auto* entry = Find(key);
  if (!entry) return;
  // Checked after the key, so an empty value under an unknown key writes nothing and does not
  // throw.
  if (value.IsEmpty()) {
    throw NullReferenceError("Cannot write an empty " + std::string(entry->Name));
  }
  value.CheckType(*entry->Type);
  WireWriter writer(out);
  entry->Write(value.Get(), writer);
}

ProtocolValue TypeRegistry::Deserialize(int key, ByteView bytes, ProtocolValue into, UnknownFields unknown) const {
  const auto* entry = Find(key);
  if (!entry) return {};
  into.CheckType(*entry->Type);
  // A bare enum value is always read afresh; a message merges into the record given.
  if (entry->IsEnum || into.IsEmpty()) into = ProtocolValue(entry->Create(), *entry->Type);
  ReadRecord(key, into.Get(), bytes, unknown);
  return into;
}

// Unlike Serialize, a key without a type throws here, through At.
void TypeRegistry::WriteRecord(int key, const void* value, Bytes& out) const {
  WireWriter writer(out);
  At(key).Write(value, writer);
}

// Reads in place: nothing here undoes the fields already read into `value` when a later one
// throws.
void TypeRegistry::ReadRecord(int key, void* value, ByteView bytes, UnknownFields unknown) const {
  const auto& entry = At(key);
  try {
    WireReader reader(bytes, unknown);
    entry.Read(value, reader);
  } catch (const protozero::exception& error) {
    throw DataError("Malformed " + std::string(entry.Name) + ": " + error.what());
  } catch (const DataError& error) {
    throw DataError("Malformed " + std::string(entry.Name) + ": " + error.Message());
  }
}

}  // namespace orbisk
