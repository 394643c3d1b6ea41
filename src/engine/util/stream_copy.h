// Copying one stream into another, in reads of a bounded size, on the calling thread or on a thread of its own.
// Neither stream is flushed or closed.
#pragma once

#include <iosfwd>
#include <memory>

#include "core/dispatcher.h"
#include "core/promise_task.h"

namespace orbisk::engine {

constexpr int kStreamCopyBufferSize = 4096;

// Copies until the input is exhausted, in reads of at most `bufferSize` bytes (1 to 4096; 0 copies nothing).
// ArgumentOutOfRangeError for another size, IoError when either stream fails.
void CopyToSync(std::istream& input, std::ostream& output, int bufferSize = kStreamCopyBufferSize);

// The same on a new thread; the task resolves once the last bytes are written and is rejected with the copy's error.
// Its callbacks go through `dispatcher` when one is given. The caller leaves both streams alone until it finishes.
std::shared_ptr<PromiseTask<>> CopyToAsync(std::istream& input, std::ostream& output, IDispatcher* dispatcher = nullptr,
                                           int bufferSize = kStreamCopyBufferSize);

}  // namespace orbisk::engine
