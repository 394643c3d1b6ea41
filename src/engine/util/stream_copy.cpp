/*
 * Builds the copy as one closure, which is either called at once without a task or handed to a
 * PromiseTask to run. Both ways therefore share the size check, the loop and the errors. The
 * closure holds references to the streams and a copy of the size.
 */
#include "engine/util/stream_copy.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/errors.h"

namespace orbisk::engine {

std::function<void(IPromiseTask<>* task)> Extensions::CopyTo(std::istream& inStream, std::ostream& outStream,
                                                             int bufferSize) {
  return [&inStream, &outStream, bufferSize](IPromiseTask<>* task) {
    std::vector<char> buffer(kStreamCopyBufferSize);
    // The size is the first read's to refuse, so a bad one fails the run, on whichever thread it goes.
    if (bufferSize < 0 || bufferSize > kStreamCopyBufferSize) {
      throw ArgumentOutOfRangeError("bufferSize", std::to_string(bufferSize), "A read takes 1 to 4096 bytes");
    }
    // A size of 0 skips the loop, and the task still resolves.
    while (bufferSize > 0) {
      inStream.read(buffer.data(), bufferSize);
      const std::streamsize read = inStream.gcount();
      // A short last read sets eof and fail but not bad, and its bytes are still to be written:
      // 5000 bytes at the default size come as 4096, then 904.
      if (inStream.bad()) throw IoError("Reading the input stream failed");
      if (read <= 0) break;
      outStream.write(buffer.data(), read);
      if (!outStream) throw IoError("Writing the output stream failed");
      if (inStream.eof()) break;
    }
    if (task) task->Resolve();
  };
}

void Extensions::CopyToSync(std::istream& inStream, std::ostream& outStream, int bufferSize) {
  // With no task to reject, an error reaches the caller as an exception.
  CopyTo(inStream, outStream, bufferSize)(nullptr);
}

std::shared_ptr<PromiseTask<>> Extensions::CopyToAsync(std::istream& inStream, std::ostream& outStream,
                                                       IDispatcher* dispatcher, int bufferSize) {
  return PromiseTask<>::Run([copy = CopyTo(inStream, outStream, bufferSize)](IPromiseTask<>& task) { copy(&task); },
                            dispatcher);
}

}  // namespace orbisk::engine
