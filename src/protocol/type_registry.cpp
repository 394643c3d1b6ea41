#include "protocol/type_registry.h"

#include <protozero/exception.hpp>

#include <string>

#include "core/errors.h"
#include "protocol/wire_reader.h"
#include "protocol/wire_writer.h"

namespace orbisk {

TypeRegistry::TypeRegistry(std::initializer_list<std::span<const TypeEntry>> parts) {
  for (const auto& part : parts) _entries.insert(_entries.end(), part.begin(), part.end());
  _byType.reserve(_entries.size());
  _byName.reserve(_entries.size());
  for (int key = 0; key < Count(); ++key) {
    const auto& entry = _entries[static_cast<size_t>(key)];
    if (!_byType.emplace(*entry.Type, key).second || !_byName.emplace(entry.FullName, key).second) {
      throw InvalidOperationError("The type " + std::string(entry.FullName) + " is registered twice");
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
  return key >= 0 && key < Count() ? &_entries[static_cast<size_t>(key)] : nullptr;
}

const TypeEntry& TypeRegistry::At(int key) const {
  const auto* entry = Find(key);
  if (!entry) throw ArgumentOutOfRangeError("key", std::to_string(key), "No protocol type has this key");
  return *entry;
}

void TypeRegistry::Serialize(int key, const ProtocolValue& value, Bytes& out) const {
  const auto* entry = Find(key);
  if (!entry) return;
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

void TypeRegistry::WriteRecord(int key, const void* value, Bytes& out) const {
  WireWriter writer(out);
  At(key).Write(value, writer);
}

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
