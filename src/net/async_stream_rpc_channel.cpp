#include "net/async_stream_rpc_channel.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "core/errors.h"
#include "net/frame_codec.h"
#include "protocol/messages.h"

namespace orbisk {

struct AsyncStreamRpcChannel::State {
  ReceiveAction receive;
  ErrorAction error;
  Options options;

  std::mutex mutex;
  std::condition_variable wake;  // a frame was queued, the channel closed, or a thread ended
  std::deque<Ref<RpcFrame>> queue;
  bool closed = false;
  bool started = false;
  bool readerDone = false;
  bool writerDone = false;
  std::shared_ptr<IByteStream> stream;
  std::thread reader;
  std::thread writer;
  std::atomic<std::int64_t> bytesRead{0};
  std::atomic<std::int64_t> bytesWritten{0};

  bool Closed() {
    std::lock_guard lock(mutex);
    return closed;
  }
  // A report of a failure; none once the channel was closed, since its own closing is no failure.
  void Report(const std::string& reason) {
    if (Closed()) return;
    try {
      error(reason);
    } catch (...) {
      // The action is the owner's; a failure in it has nowhere else to go.
    }
  }
  void MarkDone(bool State::*done) {
    {
      std::lock_guard lock(mutex);
      this->*done = true;
    }
    wake.notify_all();
  }

  void ReadRun();
  void WriteRun();
  // Writes the keep-alive when the line has been quiet for longer than the ping period; `lastWrite` is then now.
  void CheckPing(std::int64_t& lastWrite);
  void Join(std::thread& thread, bool State::*done);
};

void AsyncStreamRpcChannel::State::ReadRun() {
  FrameDecoder decoder;
  std::array<std::uint8_t, std::size_t{16} * 1024> buffer{};
  try {
    while (true) {
      const auto count = stream->ReadSome(buffer);
      if (count == 0) {
        Report("Connection Closed Remotely");
        break;
      }
      bytesRead.fetch_add(static_cast<std::int64_t>(count));
      decoder.Append(ByteView(buffer.data(), count));
      while (auto frame = decoder.Next()) {
        if (Closed()) break;
        receive(frame);
      }
    }
  } catch (const std::exception& e) {
    Report(std::string("StreamRpcChannel.ReadRun: ") + e.what());
  }
  MarkDone(&State::readerDone);
}

void AsyncStreamRpcChannel::State::WriteRun() {
  Bytes out;
  auto lastWrite = options.Clock();
  try {
    while (true) {
      Ref<RpcFrame> frame;
      bool closing = false;
      {
        std::unique_lock lock(mutex);
        if (queue.empty() && !closed) {
          // Woken a little after the keep-alive falls due; the clock decides, the wait only wakes.
          const auto due = lastWrite + options.PingPeriod - options.Clock();
          const auto wait = std::chrono::microseconds(std::max<std::int64_t>(due / 10, 0) + 1000);
          wake.wait_for(lock, wait, [&] { return !queue.empty() || closed; });
        }
        if (!queue.empty()) {
          frame = std::move(queue.front());
          queue.pop_front();
        }
        closing = closed;
      }
      if (frame) {
        out.clear();
        AppendFrame(out, *frame);
        stream->WriteAll(out);
        lastWrite = options.Clock();
        bytesWritten.fetch_add(static_cast<std::int64_t>(out.size()));
        continue;
      }
      if (closing) break;
      CheckPing(lastWrite);
    }
  } catch (const std::exception& e) {
    Report(std::string("StreamRpcChannel.WriteRun: ") + e.what());
  }
  MarkDone(&State::writerDone);
}

void AsyncStreamRpcChannel::State::CheckPing(std::int64_t& lastWrite) {
  const auto now = options.Clock();
  if (now - lastWrite <= options.PingPeriod) return;
  lastWrite = now;
  stream->WriteAll(ByteView(PingPacket, FrameLimits::HeaderSize));
}

void AsyncStreamRpcChannel::State::Join(std::thread& thread, bool State::*done) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();  // closed from inside its own callback
    return;
  }
  bool ended = false;
  {
    std::unique_lock lock(mutex);
    ended = wake.wait_for(lock, options.JoinLimit, [&] { return this->*done; });
  }
  if (ended)
    thread.join();
  else
    thread.detach();
}

AsyncStreamRpcChannel::AsyncStreamRpcChannel(ReceiveAction receive, ErrorAction error, Options options)
    : _state(std::make_shared<State>()) {
  if (!receive) throw ArgumentNullError("receive");
  if (!error) throw ArgumentNullError("error");
  if (!options.Clock) throw ArgumentNullError("clock");
  _state->receive = std::move(receive);
  _state->error = std::move(error);
  _state->options = std::move(options);
}

AsyncStreamRpcChannel::~AsyncStreamRpcChannel() { CloseAndJoin(); }

void AsyncStreamRpcChannel::Start(std::shared_ptr<IByteStream> stream) {
  if (!stream) throw ArgumentNullError("stream");
  {
    // The threads are made under the lock, so that a close either comes first and finds none, or finds both.
    std::lock_guard lock(_state->mutex);
    if (_state->started) throw InvalidOperationError("The channel has already been started");
    if (!_state->closed) {
      _state->started = true;
      _state->stream = std::move(stream);
      // Each thread holds the state, so that one left behind by a close still has what it uses.
      _state->reader = std::thread([state = _state] { state->ReadRun(); });
      _state->writer = std::thread([state = _state] { state->WriteRun(); });
      return;
    }
  }
  stream->Shutdown();
}

void AsyncStreamRpcChannel::Send(Ref<RpcFrame> frame) {
  if (!frame) throw ArgumentNullError("frame");
  {
    std::lock_guard lock(_state->mutex);
    _state->queue.push_back(std::move(frame));
  }
  _state->wake.notify_all();
}

void AsyncStreamRpcChannel::CloseAndJoin() {
  std::shared_ptr<IByteStream> stream;
  {
    std::lock_guard lock(_state->mutex);
    if (_state->closed) return;
    _state->closed = true;
    stream = _state->stream;
  }
  _state->wake.notify_all();
  if (stream) stream->Shutdown();
  _state->Join(_state->reader, &State::readerDone);
  _state->Join(_state->writer, &State::writerDone);
}

std::int64_t AsyncStreamRpcChannel::TotalBytesRead() const noexcept { return _state->bytesRead.load(); }
std::int64_t AsyncStreamRpcChannel::TotalBytesWritten() const noexcept { return _state->bytesWritten.load(); }

}  // namespace orbisk
