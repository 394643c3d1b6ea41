#include "engine/util/stream_copy.h"

#include <array>
#include <istream>
#include <ostream>
#include <string>

#include "core/errors.h"

namespace orbisk::engine {

void CopyToSync(std::istream& input, std::ostream& output, int bufferSize) {
  if (bufferSize < 0 || bufferSize > kStreamCopyBufferSize) {
    throw ArgumentOutOfRangeError("bufferSize", std::to_string(bufferSize), "A read takes 1 to 4096 bytes");
  }
  if (bufferSize == 0) return;
  std::array<char, kStreamCopyBufferSize> buffer;
  while (true) {
    input.read(buffer.data(), bufferSize);
    std::streamsize read = input.gcount();
    if (input.bad()) throw IoError("Reading the input stream failed");
    if (read <= 0) break;
    output.write(buffer.data(), read);
    if (!output) throw IoError("Writing the output stream failed");
    if (input.eof()) break;
  }
}

std::shared_ptr<PromiseTask<>> CopyToAsync(std::istream& input, std::ostream& output, IDispatcher* dispatcher,
                                           int bufferSize) {
  return PromiseTask<>::Run(
      [&input, &output, bufferSize](IPromiseTask<>& task) {
        CopyToSync(input, output, bufferSize);
        task.Resolve();
      },
      dispatcher);
}

}  // namespace orbisk::engine
