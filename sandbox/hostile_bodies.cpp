/*
 * Takes a protobuf-style body apart into fields and writes it out again with some of them dropped,
 * doubled or replaced. ReadFields splits the bytes, RewriteRecord decides on each field and calls
 * itself for nested records, and the number and text helpers supply the replacements. The choices
 * are drawn from one generator state, so the same seed and the same bodies in the same order give
 * the same results, and one more draw anywhere shifts those after it.
 */
#include "sandbox/hostile_bodies.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace orbisk::sandbox {
namespace {

// Bounds the recursion; a field nested deeper is no longer opened, but may still be replaced by
// text or copied.
constexpr int kMaxDepth = 12;

struct Field {
  std::uint64_t key = 0;  // number << 3 | wire type
  ByteView whole;         // the field's bytes, key included
  ByteView payload;       // a length-delimited field's content
};

// Takes the bytes it reads off the front of the caller's view, seven bits each, lowest first: C8
// 01 gives 72 + 128 = 200. Nothing is returned when the bytes run out or the tenth still has its
// top bit set.
std::optional<std::uint64_t> ReadVarint(ByteView& bytes) {
  std::uint64_t value = 0;
  for (int shift = 0; shift < 64 && !bytes.empty(); shift += 7) {
    const std::uint8_t b = bytes[0];
    bytes = bytes.subspan(1);
    value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return value;
  }
  return std::nullopt;
}

void WriteVarint(Bytes& out, std::uint64_t value) {
  while (value >= 0x80) {
    // The cast keeps the low eight bits, with the top one set to say that more follow: 200 is
    // written as C8 01.
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// The fields of a record, or nothing when the bytes are not one.
std::optional<std::vector<Field>> ReadFields(ByteView bytes) {
  // The fields are views into the given bytes, which must outlive them. Empty input is a record
  // without fields.
  std::vector<Field> fields;
  while (!bytes.empty()) {
    const ByteView start = bytes;
    const auto key = ReadVarint(bytes);
    if (!key || (*key >> 3) == 0) return std::nullopt;
    Field field{*key, {}, {}};
    switch (*key & 7) {
      case 0:
        if (!ReadVarint(bytes)) return std::nullopt;
        break;
      case 1:
        if (bytes.size() < 8) return std::nullopt;
        bytes = bytes.subspan(8);
        break;
      case 2: {
        const auto length = ReadVarint(bytes);
        // Checked before the view is cut, as the length comes from the data and may point past its
        // end.
        if (!length || *length > bytes.size()) return std::nullopt;
        field.payload = bytes.first(static_cast<std::size_t>(*length));
        bytes = bytes.subspan(static_cast<std::size_t>(*length));
        break;
      }
      case 5:
        if (bytes.size() < 4) return std::nullopt;
        bytes = bytes.subspan(4);
        break;
      default: return std::nullopt;
    }
    field.whole = start.first(start.size() - bytes.size());
    fields.push_back(field);
  }
  return fields;
}

constexpr std::string_view kTexts[] = {
    "<color=#ff0000>{0}</color>{1}{{}}",
    "<b><i><size=999999>",
    "</color></b></size></u>",
    "<img=../../etc/passwd>",
    "{0}{1}{2}{3}{99}{-1}{",
    "}}}{{{",
    "%s%n%x%p",
    "\xE2\x80\xAE\xF0\x9F\x98\x80\xC3\x28\xFF",  // a direction override, an emoji, then bytes that are no UTF-8
    "",
    "\\u0000\\n\t\r",
};

}  // namespace

// The share is kept in thousandths, so 0.25 becomes 250. Seed 0 gives the same sequence as seed 1.
HostileBodies::HostileBodies(std::uint64_t seed, double share)
    : _state(seed ? seed : 1), _share(static_cast<std::uint64_t>(std::clamp(share, 0.0, 1.0) * 1000.0)) {}

// This is SplitMix64: the state moves on by a fixed step, and the mixing touches only the result.
std::uint64_t HostileBodies::Next() {
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t HostileBodies::HostileNumber() {
  static constexpr std::uint64_t kNumbers[] = {
      0,
      1,
      std::numeric_limits<std::uint64_t>::max(),  // -1
      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()),
      static_cast<std::uint64_t>(static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())),
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()),
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min()),
      999'999'999,
      4'294'967'295,
      1u << 24,
  };
  // One number in four is random; the others come from the table.
  return Next() % 4 == 0 ? Next() : kNumbers[Next() % std::size(kNumbers)];
}

// Writes the length and the bytes but no key, which the caller must have written just before.
void HostileBodies::HostileText(Bytes& out) {
  std::string text;
  const int pieces = 1 + static_cast<int>(Next() % 4);
  for (int i = 0; i < pieces; ++i) text += kTexts[Next() % std::size(kTexts)];
  if (Chance(50)) text.append(4096, '<');  // long, and all of it an unclosed tag
  WriteVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

bool HostileBodies::RewriteRecord(ByteView bytes, Bytes& out, int depth) {
  const auto fields = ReadFields(bytes);
  if (!fields) return false;
  for (const auto& field : *fields) {
    if (Chance(120)) continue;  // missing
    const int copies = Chance(40) ? 2 : 1;
    // Each copy is decided afresh, so a doubled field can carry two different values.
    for (int copy = 0; copy < copies; ++copy) {
      const std::uint64_t type = field.key & 7;
      if (type == 0 && Chance(250)) {
        WriteVarint(out, field.key);
        WriteVarint(out, HostileNumber());
        continue;
      }
      if ((type == 1 || type == 5) && Chance(250)) {
        WriteVarint(out, field.key);
        const std::size_t width = type == 1 ? 8 : 4;
        static constexpr std::uint64_t kDouble[] = {0x7FF8000000000000ull, 0x7FF0000000000000ull, 0xFFF0000000000000ull,
                                                    0x8000000000000000ull, 0x7FEFFFFFFFFFFFFFull};
        static constexpr std::uint32_t kFloat[] = {0x7FC00000u, 0x7F800000u, 0xFF800000u, 0x80000000u, 0x7F7FFFFFu};
        if (width == 8) {
          const std::uint64_t value = kDouble[Next() % std::size(kDouble)];
          // Fixed-width values go out lowest byte first, as the wire format wants them.
          for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        } else {
          const std::uint32_t value = kFloat[Next() % std::size(kFloat)];
          for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        continue;
      }
      if (type == 2) {
        // An empty payload would read as a record without fields and never reach the text branch,
        // so it is kept out here.
        if (depth < kMaxDepth && !field.payload.empty()) {
          Bytes inner;
          if (RewriteRecord(field.payload, inner, depth + 1)) {
            WriteVarint(out, field.key);
            // The length is written only now, since the rewriting has changed it.
            WriteVarint(out, inner.size());
            out.insert(out.end(), inner.begin(), inner.end());
            continue;
          }
        }
        if (Chance(300)) {
          WriteVarint(out, field.key);
          HostileText(out);
          continue;
        }
      }
      out.insert(out.end(), field.whole.begin(), field.whole.end());
    }
  }
  return true;
}

Bytes HostileBodies::Rewrite(ByteView body, std::string_view name) {
  // A number from 0 to 999 is drawn even when the body then stays as it is. A share of 250
  // rewrites on 0 to 249.
  if (Next() % 1000 >= _share) return Bytes(body.begin(), body.end());
  ++_rewritten;
  Bytes out;
  if (!RewriteRecord(body, out, 0)) return Bytes(body.begin(), body.end());
  if (!name.empty() && !_names.contains(name)) _names.emplace(name);
  return out;
}

}  // namespace orbisk::sandbox
