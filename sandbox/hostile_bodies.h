// HostileBodies: rewrites the bodies of replies and pushes as a broken or hostile server might send them. It knows
// only the wire format, not the schema, so it reaches every record alike: fields go missing or come twice, numbers
// become extremes (which makes unknown ids too), and texts fill with tags and braces. Nested records are found by
// trying to read a length-delimited field as one; what reads is rewritten inside, the rest is text or bytes.
#pragma once

#include <cstdint>

#include "protocol/bytes.h"

namespace orbisk::sandbox {

class HostileBodies {
 public:
  // `share`: the part of the bodies that are rewritten at all (0 to 1); the rest leave as they are.
  HostileBodies(std::uint64_t seed, double share);

  Bytes Rewrite(ByteView body);

  std::uint64_t Rewritten() const noexcept { return _rewritten; }

 private:
  std::uint64_t Next();
  bool Chance(unsigned inThousand) { return Next() % 1000 < inThousand; }
  // Rewrites one record, field by field; false when the bytes are not a record (then `out` is untouched).
  bool RewriteRecord(ByteView bytes, Bytes& out, int depth);
  void HostileText(Bytes& out);
  std::uint64_t HostileNumber();

  std::uint64_t _state;
  std::uint64_t _share;
  std::uint64_t _rewritten = 0;
};

}  // namespace orbisk::sandbox
