/*
 * Unpacks a gzip stream step by step and decodes two length-prefixed messages from it, the header
 * first. Read owns one Inflater, and ReadLength and ReadBody pull bytes through it: Available
 * makes them ready, then Take moves the shared read position past them. A length is checked
 * against its limit before its body is inflated, so an oversized claim is refused early.
 */
#include "gamedata/gd_bundle_file.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/errors.h"
#include "protocol/our_serializer.h"

namespace orbisk {
namespace {

// Inflates a gzip stream on demand, never beyond what the reader asks for or the limit allows.
class Inflater {
 public:
  Inflater(ByteView source, std::size_t limit) : _limit(limit) {
    _stream.next_in = const_cast<Bytef*>(source.data());
    _stream.avail_in = static_cast<uInt>(source.size());
    // Adding 16 to MAX_WBITS makes zlib expect a gzip header and trailer, with the largest window.
    if (inflateInit2(&_stream, 16 + MAX_WBITS) != Z_OK) throw DataError("Cannot start the gzip decompressor");
  }
  ~Inflater() { inflateEnd(&_stream); }
  // A copy would make two destructors end the same zlib state.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Inflates until `wanted` bytes past the read position are at hand or the stream ends; gives how many are.
  std::size_t Available(std::size_t wanted) {
    while (_out.size() - _position < wanted && !_ended) {
      if (_out.size() >= _limit) throw DataError("Game data unpack to more than " + std::to_string(_limit) + " bytes");
      // Asks for at least 64 KiB, so a 4-byte length read on an empty buffer inflates up to 65536
      // bytes at once. The check above keeps the room left, and so the chunk, above zero.
      const std::size_t chunk = std::min<std::size_t>(std::max(wanted, std::size_t{64} * 1024), _limit - _out.size());
      const std::size_t before = _out.size();
      _out.resize(before + chunk);
      _stream.next_out = _out.data() + before;
      _stream.avail_out = static_cast<uInt>(chunk);
      const int status = inflate(&_stream, Z_NO_FLUSH);
      // Drops the part of the chunk that inflate did not fill, so that the size of _out counts
      // real bytes only.
      _out.resize(before + (chunk - _stream.avail_out));
      if (status == Z_STREAM_END) {
        _ended = true;
      } else if (status == Z_BUF_ERROR && _stream.avail_in == 0) {
        // The call that uses up the last input still returns Z_OK; a cut stream shows on the next
        // call, which can make no progress.
        throw DataError("The gzip stream of the game data is cut short");
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        throw DataError(std::string("Damaged gzip data in the game data: ") + (_stream.msg ? _stream.msg : "error"));
      }
    }
    return std::min(wanted, _out.size() - _position);
  }
  // Checks nothing: count must not exceed what Available just returned, or the unsigned
  // subtraction there would wrap. The view points into _out, which a later Available may
  // reallocate, so use it before reading on.
  ByteView Take(std::size_t count) {
    ByteView taken(_out.data() + _position, count);
    _position += count;
    return taken;
  }

 private:
  z_stream _stream{};
  std::size_t _limit;
  Bytes _out;
  std::size_t _position = 0;
  bool _ended = false;
};

// The 4-byte length ahead of a message; none when the content ends before its first byte.
std::optional<std::uint32_t> ReadLength(Inflater& in, std::uint32_t max, const char* what) {
  const std::size_t have = in.Available(4);
  if (have == 0) return std::nullopt;
  if (have < 4) throw DataError(std::string("The length of the ") + what + " is cut short");
  const ByteView bytes = in.Take(4);
  // Lowest byte first: 10 27 00 00 in hex gives 0x2710, which is 10000.
  const std::uint32_t length = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                               std::uint32_t{bytes[3]} << 24;
  if (length > max) {
    throw DataError(std::string("The ") + what + " claims " + std::to_string(length) + " bytes, above the limit of " +
                    std::to_string(max));
  }
  return length;
}

ByteView ReadBody(Inflater& in, std::uint32_t length, const char* what) {
  if (in.Available(length) < length) throw DataError(std::string("The ") + what + " runs past the end of the data");
  return in.Take(length);
}

}  // namespace

GdBundleFile GdBundleFile::Read(ByteView file, const GdBundleLimits& limits) {
  GdBundleFile result;
  Inflater in(file, limits.MaxUnpackedBytes);
  const auto headerLength = ReadLength(in, limits.MaxHeaderBytes, "game-data header");
  if (!headerLength) return result;
  result.Header = OurSerializer::Deserialize<GDBundleHeader>(ReadBody(in, *headerLength, "game-data header"));
  const auto bundleLength = ReadLength(in, limits.MaxBundleBytes, "game-data bundle");
  if (!bundleLength) return result;
  result.Bundle = OurSerializer::Deserialize<GDBundle>(ReadBody(in, *bundleLength, "game-data bundle"));
  return result;
}

}  // namespace orbisk
