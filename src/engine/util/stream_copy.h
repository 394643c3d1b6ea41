// Copying one stream into another, in reads of a bounded size, on the calling thread or on a thread of its own.
// Neither stream is flushed or closed.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "core/dispatcher.h"
#include "core/promise_task.h"

namespace orbisk::engine {

constexpr int kStreamCopyBufferSize = 4096;

class Extensions {
 public:
  Extensions() = delete;

  // Copies until the input is exhausted, in reads of at most `bufferSize` bytes (1 to 4096; 0 copies nothing).
  // ArgumentOutOfRangeError for another size, IoError when either stream fails.
  static void CopyToSync(std::istream& inStream, std::ostream& outStream, int bufferSize = kStreamCopyBufferSize);

  // The same on a new thread; the task resolves once the last bytes are written and is rejected with the copy's
  // error. Its callbacks go through `dispatcher` when one is given. The caller leaves both streams alone until it
  // finishes.
  static std::shared_ptr<PromiseTask<>> CopyToAsync(std::istream& inStream, std::ostream& outStream,
                                                    IDispatcher* dispatcher = nullptr,
                                                    int bufferSize = kStreamCopyBufferSize);

 private:
  // The copy itself, which resolves the task it is handed once done (none on the calling thread). The streams are
  // the caller's and must outlive the run.
  static std::function<void(IPromiseTask<>* task)> CopyTo(std::istream& inStream, std::ostream& outStream,
                                                          int bufferSize);
};

}  // namespace orbisk::engine
