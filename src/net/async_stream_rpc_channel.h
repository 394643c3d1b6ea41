// AsyncStreamRpcChannel: moves frames over the byte stream of one connection with two threads of its own. The
// reader cuts the incoming bytes into frames and hands each to the receive action; the writer drains the queue of
// outgoing frames and sends a keep-alive when the line has been quiet for the ping period. Both actions run on the
// channel's threads; the owner moves their results to the main thread. One channel serves one connection.
//
// Closing never waits on the peer: it shuts the stream down, which wakes both threads, and waits for each at most
// the join limit; a thread still stuck after that is left to end on its own (it holds what it uses).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/monotonic_clock.h"
#include "core/ref.h"
#include "net/byte_stream.h"
#include "protocol/forward.h"

namespace orbisk {

class AsyncStreamRpcChannel {
 public:
  using ReceiveAction = std::function<void(const Ref<RpcFrame>& frame)>;
  using ErrorAction = std::function<void(const std::string& reason)>;

  struct Options {
    // Writer silence after which a keep-alive is due.
    std::int64_t PingPeriod = 15 * TicksPerSecond;
    TickClock Clock = BootTimeTicks;
    std::chrono::milliseconds JoinLimit{2000};
  };

  // Five zero bytes; the first four, a frame of length 0, are the keep-alive.
  static constexpr std::uint8_t PingPacket[5] = {0, 0, 0, 0, 0};

  AsyncStreamRpcChannel(ReceiveAction receive, ErrorAction error, Options options);
  AsyncStreamRpcChannel(ReceiveAction receive, ErrorAction error)
      : AsyncStreamRpcChannel(std::move(receive), std::move(error), Options{}) {}
  // Closes and joins.
  ~AsyncStreamRpcChannel();
  AsyncStreamRpcChannel(const AsyncStreamRpcChannel&) = delete;
  AsyncStreamRpcChannel& operator=(const AsyncStreamRpcChannel&) = delete;

  // Starts the reader and then the writer over `stream`. On a closed channel it only shuts the stream down.
  void Start(std::shared_ptr<IByteStream> stream);
  // Queues a frame; returns at once, from any thread. Frames queued before Start leave once it has run.
  void Send(Ref<RpcFrame> frame);
  // Ends the channel: no report comes from it afterwards. A second call, or one before Start, does nothing more.
  void CloseAndJoin();

  std::int64_t TotalBytesRead() const noexcept;
  // Frames only: keep-alives are not counted.
  std::int64_t TotalBytesWritten() const noexcept;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace orbisk
