// HostileBodies: rewrites the bodies of replies and pushes as a broken or hostile server might send them. It knows
// only the wire format, not the schema, so it reaches every record alike: fields go missing or come twice, numbers
// become extremes (which makes unknown ids too), and texts fill with tags and braces. Nested records are found by
// trying to read a length-delimited field as one; what reads is rewritten inside, the rest is text or bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace orbisk::sandbox {

class HostileBodies {
 public:
  // `share`: the part of the bodies that are rewritten at all (0 to 1); the rest leave as they are.
  HostileBodies(std::uint64_t seed, double share);

  // Rewrites the body of the reply or push `name` (or leaves it as it is), and notes the name of one rewritten.
  Bytes Rewrite(ByteView body, std::string_view name = {});

  std::uint64_t Rewritten() const noexcept { return _rewritten; }
  // The names of the replies and pushes rewritten so far, each once.
  const std::set<std::string, std::less<>>& RewrittenNames() const noexcept { return _names; }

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
  std::set<std::string, std::less<>> _names;
};

}  // namespace orbisk::sandbox
