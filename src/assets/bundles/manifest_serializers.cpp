/*
 * Converts a resource container to and from two binary encodings and an XML one. Version 1 writes
 * a header, the resource records and then a table of distinct strings that the records refer to by
 * index. Version 2 wraps a complete version 1 manifest, LZ4-compressed when that makes it smaller.
 * A binary reader returns nullopt when the header is not its own, so another encoding can be
 * tried, and throws DataError when the header fits but the content is broken.
 */
#include "assets/bundles/manifest_serializers.h"

#include <lz4.h>
#include <pugixml.hpp>

#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk::assets {
namespace {

constexpr std::string_view Magic = "MBIN";
// Four magic bytes, the version and the check byte.
constexpr size_t HeaderSize = 6;
// The smallest record: three absent strings, a type byte and absent dependencies.
constexpr size_t MinRecordSize = 5;
// A string reference that is present: a presence byte and an index.
constexpr size_t MinReferenceSize = 1;
// An empty string still takes its two length bytes.
constexpr size_t MinStringSize = 2;

// Reads little-endian values and refuses to step past the end or to trust a count the remaining bytes cannot hold.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : _bytes(bytes) {}

  uint8_t Byte() { return static_cast<uint8_t>(Take(1)[0]); }
  int16_t Int16() { return static_cast<int16_t>(Little(2)); }
  int32_t Int32() { return static_cast<int32_t>(Little(4)); }
  uint32_t UInt32() { return static_cast<uint32_t>(Little(4)); }
  // Compares with what remains instead of adding to the position, so a huge count cannot overflow
  // the check. The position therefore never passes the end, which Remaining relies on.
  std::span<const std::byte> Take(size_t count) {
    if (count > Remaining()) throw DataError("The manifest ends early");
    auto part = _bytes.subspan(_position, count);
    _position += count;
    return part;
  }
  // A count read from the file, checked against what `unit` bytes per element would need.
  size_t Count(int64_t count, size_t unit) const {
    // The sign is tested before the cast, which would turn -1 into a huge number, and dividing
    // avoids an overflowing product. With 12 bytes left and 5 per element, 12 / 5 = 2, so a count
    // of 3 is refused before memory is reserved for it.
    if (count < 0 || static_cast<uint64_t>(count) > Remaining() / unit) {
      throw DataError("The manifest claims " + std::to_string(count) + " entries in " + std::to_string(Remaining()) +
                      " bytes");
    }
    return static_cast<size_t>(count);
  }
  size_t Position() const { return _position; }
  void Seek(size_t position) {
    // The end itself is allowed; the next read then fails in Take.
    if (position > _bytes.size()) throw DataError("The manifest's string table lies beyond its end");
    _position = position;
  }
  size_t Remaining() const { return _bytes.size() - _position; }

 private:
  uint64_t Little(size_t width) {
    auto part = Take(width);
    uint64_t value = 0;
    // The lowest byte comes first: 0x34 0x12 gives 0x1234.
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(part[i]) << (8 * i);
    return value;
  }

  std::span<const std::byte> _bytes;
  size_t _position = 0;
};

// Appends to a growing buffer, little-endian to match Reader. Take moves the buffer out, so it
// comes last.
class Writer {
 public:
  void Byte(uint8_t value) { _bytes.push_back(static_cast<std::byte>(value)); }
  void Little(uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) Byte(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Bytes(std::span<const std::byte> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }
  // Overwrites four bytes that must already have been written, for a value known only later.
  void PatchInt32(size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) _bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
  }
  size_t Position() const { return _bytes.size(); }
  std::vector<std::byte> Take() { return std::move(_bytes); }

 private:
  std::vector<std::byte> _bytes;
};

bool HeaderMatches(std::span<const std::byte> bytes, uint8_t version) {
  if (bytes.size() < HeaderSize) return false;
  for (size_t i = 0; i < Magic.size(); ++i) {
    if (static_cast<uint8_t>(bytes[i]) != static_cast<uint8_t>(Magic[i])) return false;
  }
  return static_cast<uint8_t>(bytes[4]) == version && static_cast<uint8_t>(bytes[5]) == ManifestCheckByte(version);
}

void WriteHeader(Writer& writer, uint8_t version) {
  for (char c : Magic) writer.Byte(static_cast<uint8_t>(c));
  writer.Byte(version);
  writer.Byte(ManifestCheckByte(version));
}

// A zero byte alone means an absent string, which stays distinct from a present but empty one.
// Otherwise a two-byte index follows, and it has to lie within the table.
std::optional<std::string> ReadReference(Reader& reader, const std::vector<std::string>& table) {
  if (reader.Byte() == 0) return std::nullopt;
  const int16_t index = reader.Int16();
  if (index < 0 || static_cast<size_t>(index) >= table.size()) {
    throw DataError("The manifest names string " + std::to_string(index) + " of " + std::to_string(table.size()));
  }
  return table[static_cast<size_t>(index)];
}

std::vector<std::string> ReadTable(Reader& reader) {
  const size_t count = reader.Count(reader.Int16(), MinStringSize);
  std::vector<std::string> table;
  table.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Int16 has run by the time Count looks at the remaining bytes, so the length is checked
    // against what follows it.
    const size_t length = reader.Count(reader.Int16(), 1);
    auto bytes = reader.Take(length);
    table.emplace_back(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  return table;
}

// Gives each distinct string one index, in order of first use, while the records are written. The
// table can be written only after the last record, when all strings are known.
class StringTable {
 public:
  void Reference(Writer& writer, const std::optional<std::string>& value) {
    if (!value) {
      writer.Byte(0);
      return;
    }
    // The size before the insertion is the index the new string will get. For a known string
    // nothing is added and its earlier index is reused.
    auto [it, added] = _indexes.try_emplace(*value, _strings.size());
    if (added) {
      if (_strings.size() > 0x7FFF) throw ArgumentOutOfRangeError("strings", "A manifest holds at most 32767 strings");
      if (value->size() > 0x7FFF) throw ArgumentOutOfRangeError("value", "A manifest string is at most 32767 bytes");
      _strings.push_back(*value);
    }
    writer.Byte(1);
    writer.Little(it->second, 2);
  }
  void Write(Writer& writer) const {
    writer.Little(_strings.size(), 2);
    for (const auto& text : _strings) {
      writer.Little(text.size(), 2);
      writer.Bytes(std::as_bytes(std::span(text)));
    }
  }

 private:
  std::unordered_map<std::string, size_t> _indexes;
  std::vector<std::string> _strings;
};

}  // namespace

// Folds the magic bytes into the version, modulo 256. For version 1 the value runs 0x6A, 0xC9,
// 0xA4, 0x85, so the header ends in 0x85; version 2 ends in 0x86.
uint8_t ManifestCheckByte(uint8_t version) {
  uint8_t h = version;
  for (char c : Magic) {
    const auto byte = static_cast<uint8_t>(c);
    h = static_cast<uint8_t>((((byte >> 1) & 0x7F) + h) ^ byte);
  }
  return h;
}

std::optional<ResourceContainer> BinarySerializerV1::Deserialize(std::span<const std::byte> bytes) const {
  if (!HeaderMatches(bytes, 1)) return std::nullopt;
  Reader reader(bytes);
  reader.Take(HeaderSize);
  ResourceContainer container;
  // A zero byte means there is no list at all, which differs from an empty list: that one has the
  // byte set and a count of 0.
  if (reader.Byte() == 0) return container;
  const size_t count = reader.Count(reader.Int32(), MinRecordSize);
  auto& list = container.list.emplace();
  // An empty list ends the manifest here, with neither a table offset nor a table, so reading on
  // would fail.
  if (count == 0) return container;
  list.reserve(count);
  const int32_t tableOffset = reader.Int32();
  if (tableOffset < 0) throw DataError("The manifest's string table lies before its start");
  // The table lies behind the records but is needed to resolve them, so the reader jumps ahead to
  // it and then returns here.
  const size_t records = reader.Position();
  reader.Seek(static_cast<size_t>(tableOffset));
  const auto table = ReadTable(reader);
  reader.Seek(records);
  for (size_t i = 0; i < count; ++i) {
    Resource& resource = list.emplace_back();
    resource.Name = ReadReference(reader, table);
    resource.Hash = ReadReference(reader, table);
    resource.Bundle = ReadReference(reader, table);
    resource.ResourceType = reader.Byte();
    if (reader.Byte() != 0) {
      const size_t dependencies = reader.Count(reader.Int32(), MinReferenceSize);
      auto& names = resource.Dependencies.emplace();
      names.reserve(dependencies);
      // An absent name is kept as nullopt, so the number of dependencies stays as stored.
      for (size_t d = 0; d < dependencies; ++d) names.push_back(ReadReference(reader, table));
    }
  }
  return container;
}

// One resource with name and bundle "a", no hash and no dependencies takes 29 bytes: 15 up to the
// first record, 9 for the record and 5 for the table. Both references hold index 0, and the table
// offset is 24.
std::vector<std::byte> BinarySerializerV1::Serialize(const ResourceContainer& container) const {
  Writer writer;
  WriteHeader(writer, 1);
  writer.Byte(container.list ? 1 : 0);
  if (!container.list) return writer.Take();
  const auto& list = *container.list;
  if (list.size() > 0x7FFFFFFF) throw ArgumentOutOfRangeError("list", "Too many resources for one manifest");
  writer.Little(list.size(), 4);
  if (list.empty()) return writer.Take();
  const size_t offsetAt = writer.Position();
  // Holds the place of the table offset, which is patched in once the records are written. It
  // counts from the start of the header, as Seek does on reading.
  writer.Little(0, 4);
  StringTable table;
  for (const auto& resource : list) {
    table.Reference(writer, resource.Name);
    table.Reference(writer, resource.Hash);
    table.Reference(writer, resource.Bundle);
    writer.Byte(resource.ResourceType);
    writer.Byte(resource.Dependencies ? 1 : 0);
    if (resource.Dependencies) {
      writer.Little(resource.Dependencies->size(), 4);
      for (const auto& name : *resource.Dependencies) table.Reference(writer, name);
    }
  }
  writer.PatchInt32(offsetAt, static_cast<uint32_t>(writer.Position()));
  table.Write(writer);
  return writer.Take();
}

std::optional<ResourceContainer> BinarySerializerV2::Deserialize(std::span<const std::byte> bytes) const {
  // From here on the header is known to be version 2, so later faults in the sizes or the block
  // throw instead of returning nullopt.
  if (!HeaderMatches(bytes, 2)) return std::nullopt;
  Reader reader(bytes);
  reader.Take(HeaderSize);
  if (reader.Remaining() < 8) throw DataError("inputBuffer size is invalid");
  const uint32_t unpacked = reader.UInt32();
  const uint32_t stored = reader.UInt32();
  if (stored > reader.Remaining()) throw DataError("inputBuffer size is invalid or has been corrupted");
  // Checked before the block is allocated, since the size is only a claim of the input.
  if (unpacked > MaxUnpackedLength) {
    throw DataError("The manifest claims to unpack to " + std::to_string(unpacked) + " bytes");
  }
  auto payload = reader.Take(stored);
  // Equal sizes mark a block stored uncompressed, which is read in place. A stored size above the
  // unpacked one is never written, so it counts as damage.
  if (stored >= unpacked) {
    if (stored != unpacked) throw DataError("inputBuffer size is invalid or has been corrupted");
    return BinarySerializerV1().Deserialize(payload);
  }
  std::vector<std::byte> block(unpacked);
  const int written =
      LZ4_decompress_safe(reinterpret_cast<const char*>(payload.data()), reinterpret_cast<char*>(block.data()),
                          static_cast<int>(stored), static_cast<int>(unpacked));
  // LZ4 returns a negative number for bad input and the decoded length otherwise, so this also
  // catches a block shorter than claimed.
  if (written != static_cast<int>(unpacked)) throw DataError("The manifest's compressed block is damaged");
  return BinarySerializerV1().Deserialize(block);
}

std::vector<std::byte> BinarySerializerV2::Serialize(const ResourceContainer& container) const {
  const auto block = BinarySerializerV1().Serialize(container);
  Writer writer;
  WriteHeader(writer, 2);
  // Room for the worst case, as incompressible data can grow when packed.
  std::vector<std::byte> packed(static_cast<size_t>(LZ4_compressBound(static_cast<int>(block.size()))));
  const int size =
      block.empty()
          ? 0
          : LZ4_compress_default(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(packed.data()),
                                 static_cast<int>(block.size()), static_cast<int>(packed.size()));
  // Compression has to save at least one byte, because the reader tells the two forms apart by the
  // sizes alone. A block of 500 bytes that packs to 300 is stored as 500, 300 and the packed
  // bytes; one that packs to 500 or more is stored as 500, 500 and the block itself.
  const bool compress = size > 0 && static_cast<size_t>(size) < block.size();
  writer.Little(block.size(), 4);
  writer.Little(compress ? static_cast<size_t>(size) : block.size(), 4);
  writer.Bytes(compress ? std::span<const std::byte>(packed.data(), static_cast<size_t>(size)) : std::span(block));
  return writer.Take();
}

// Returns nullopt for text that does not parse, which is logged, or that has another root element,
// which is not. A root without "resources" gives a container with no list, and an empty
// "resources" element gives an empty list.
std::optional<ResourceContainer> XmlSerializer::Deserialize(std::span<const std::byte> bytes) const {
  pugi::xml_document document;
  const auto parsed = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    Log::Error(std::string("[BundleManifest] - The XML manifest does not parse: ") + parsed.description());
    return std::nullopt;
  }
  auto root = document.child("FilesCollection");
  if (!root) return std::nullopt;
  ResourceContainer container;
  auto resources = root.child("resources");
  if (!resources) return container;
  auto& list = container.list.emplace();
  // Keeps a missing attribute apart from an empty one, as the binary encodings do.
  const auto text = [](const pugi::xml_attribute& attribute) -> std::optional<std::string> {
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
  };
  for (auto res : resources.children("res")) {
    Resource& resource = list.emplace_back();
    resource.Name = text(res.attribute("name"));
    resource.Hash = text(res.attribute("ver"));
    resource.Bundle = text(res.attribute("bundle"));
    const std::string_view type = res.attribute("type").value();
    // Stays in force when the type is missing or matches no known name. Otherwise the position in
    // the name array is the number stored, so that array has to keep the order of the enum.
    resource.ResourceType = static_cast<uint8_t>(BundleResourceType::Other);
    for (size_t i = 0; i < BundleResourceTypeNames.size(); ++i) {
      if (BundleResourceTypeNames[i] == type) resource.ResourceType = static_cast<uint8_t>(i);
    }
    if (auto dependencies = res.child("dependencies")) {
      auto& names = resource.Dependencies.emplace();
      for (auto bundle : dependencies.children("bundle")) names.emplace_back(bundle.text().get());
    }
  }
  return container;
}

std::vector<std::byte> XmlSerializer::Serialize(const ResourceContainer& container) const {
  pugi::xml_document document;
  auto root = document.append_child("FilesCollection");
  if (container.list) {
    auto resources = root.append_child("resources");
    for (const auto& resource : *container.list) {
      auto res = resources.append_child("res");
      const auto attribute = [&](const char* name, const std::optional<std::string>& value) {
        // An absent value writes no attribute, so it reads back as absent.
        if (value) res.append_attribute(name) = value->c_str();
      };
      attribute("name", resource.Name);
      attribute("ver", resource.Hash);
      attribute("bundle", resource.Bundle);
      res.append_attribute("type") = std::string(BundleResourceTypeNames[static_cast<size_t>(resource.Type())]).c_str();
      if (resource.Dependencies) {
        auto dependencies = res.append_child("dependencies");
        for (const auto& name : *resource.Dependencies) {
          // An absent dependency name becomes an empty element, which reads back as empty text.
          dependencies.append_child("bundle").text() = name.value_or("").c_str();
        }
      }
    }
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string text = out.str();
  const auto bytes = std::as_bytes(std::span(text));
  return {bytes.begin(), bytes.end()};
}

}  // namespace orbisk::assets
