// Copying one stream into another on the calling thread, in reads of a bounded size. Neither stream is flushed or
// closed.
#pragma once

#include <iosfwd>

namespace orbisk::engine {

constexpr int kStreamCopyBufferSize = 4096;

// Copies until the input is exhausted, in reads of at most `bufferSize` bytes (1 to 4096; 0 copies nothing).
// ArgumentOutOfRangeError for another size, IoError when either stream fails.
void CopyToSync(std::istream& input, std::ostream& output, int bufferSize = kStreamCopyBufferSize);

}  // namespace orbisk::engine
