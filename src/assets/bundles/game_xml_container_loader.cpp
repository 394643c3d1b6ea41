/*
 * Turns an XML manifest from a file, stream or bytes, plain or gzipped, into a container and
 * derives resource addresses from it. Each reading method ends in the DeserializeXML overload for
 * bytes, with Gunzip run first for compressed input. The result replaces the one kept container,
 * which GetUriVersions then reads, so a manifest has to be read before addresses are asked for.
 */
#include "assets/bundles/game_xml_container_loader.h"

#include <zlib.h>

#include <array>
#include <istream>
#include <iterator>

#include "assets/bundles/bundle_resource_provider.h"
#include "assets/bundles/manifest_serializers.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"

namespace orbisk::assets {
namespace {

std::vector<std::byte> FileOf(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile<std::vector<std::byte>>(path);
  if (!bytes) throw IoError("The manifest " + path.string() + " cannot be read");
  return std::move(*bytes);
}

// The whole gzip stream unpacked, in pieces of 4096 bytes.
std::vector<std::byte> Gunzip(std::span<const std::byte> packed) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw DataError("Cannot start the gzip decompressor");
  // Releases zlib's state on every way out, the throws below included. It is set up only after
  // inflateInit2 has succeeded.
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};
  // zlib reads its input through a pointer that is not const, and never writes through it.
  stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::vector<std::byte> unpacked;
  std::array<std::byte, 4096> piece;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that stops early gives Z_BUF_ERROR with no message from zlib, hence the "cut short"
    // text.
    if (status != Z_OK && status != Z_STREAM_END) {
      throw DataError(std::string("The compressed manifest is damaged: ") + (stream.msg ? stream.msg : "cut short"));
    }
    const size_t got = piece.size() - stream.avail_out;
    // Checked before the piece is appended, so a small input that expands enormously never grows
    // the result past the limit.
    if (unpacked.size() + got > GameXMLContainerLoader::MaxUnpackedLength) {
      throw DataError("The compressed manifest unpacks to more than a manifest can be");
    }
    unpacked.insert(unpacked.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    if (status == Z_OK && got == 0 && stream.avail_in == 0) throw DataError("The compressed manifest is cut short");
  }
  return unpacked;
}

}  // namespace

const std::optional<ResourceContainer>& GameXMLContainerLoader::DeserializeFile(const std::filesystem::path& path) {
  return DeserializeXML(FileOf(path));
}

const std::optional<ResourceContainer>& GameXMLContainerLoader::DeserializeXML(std::istream& stream) {
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  return DeserializeXML(std::as_bytes(std::span(text)));
}

const std::optional<ResourceContainer>& GameXMLContainerLoader::DeserializeXML(std::span<const std::byte> bytes) {
  // Replaces the kept container even when the text does not parse, leaving nullopt. A file or gzip
  // error throws before this point and leaves the earlier container in place. The returned
  // reference is to the member, so the next read changes what it shows.
  _container = XmlSerializer().Deserialize(bytes);
  return _container;
}

const std::optional<ResourceContainer>& GameXMLContainerLoader::DecompressAndDeserializeFile(
    const std::filesystem::path& path) {
  return DecompressAndDeserializeBytes(FileOf(path));
}

const std::optional<ResourceContainer>& GameXMLContainerLoader::DecompressAndDeserializeBytes(
    std::span<const std::byte> bytes) {
  return DeserializeXML(Gunzip(bytes));
}

std::map<std::string, UriVersion> GameXMLContainerLoader::GetUriVersions(const std::string& basePath,
                                                                         bool forEditor) const {
  std::map<std::string, UriVersion> versions;
  if (!_container || !_container->list) return versions;
  for (const Resource& resource : *_container->list) {
    if (!resource.Name) throw ArgumentNullError("key", "A resource of the manifest has no name");
    const std::string bundle = resource.Bundle.value_or("");
    const std::string hash = resource.Hash.value_or("");
    // With base "base", bundle "ui" and hash "9f" the address is "base/ui/9f/ui", or "base/ui" for
    // the editor.
    const std::string relative = forEditor ? bundle : bundle + "/" + hash + "/" + bundle;
    const auto [at, added] = versions.try_emplace(
        *resource.Name, UriVersion{BundleResourceProvider::Join(basePath, relative), hash, resource.Type()});
    // A repeated name is refused even when both entries agree.
    if (!added) {
      Log::Error(*resource.Name);
      throw ArgumentError("An item with the same key has already been added. Key: " + *resource.Name);
    }
  }
  return versions;
}

}  // namespace orbisk::assets
