// The two directions of one connection as the frame channel uses them, from its reader and its writer thread at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/bytes.h"

namespace orbisk {

class IByteStream {
 public:
  virtual ~IByteStream() = default;
  // Blocks until some bytes arrive and returns how many; 0 when the peer closed its side. Throws IoError.
  virtual std::size_t ReadSome(std::span<std::uint8_t> into) = 0;
  // Blocks until all bytes are handed to the system. Throws IoError.
  virtual void WriteAll(ByteView bytes) = 0;
  // Ends both directions at once, from any thread: a blocked read or write returns (0 or IoError). Never blocks.
  virtual void Shutdown() noexcept = 0;
};

}  // namespace orbisk
