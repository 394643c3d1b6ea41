/*
 * Runs a channel against a loopback peer in the same process and checks its keep-alives, byte
 * counters, hang-up report and closing before the start. Frames and error reasons arrive through
 * callbacks, which the fixture stores under a mutex, and the tests take the same lock to look at
 * them. The peer side is driven step by step from the test's own thread, so reads there block
 * until bytes or a time-out come.
 */
#include "net/async_stream_rpc_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "net/frame_codec.h"
#include "net/loopback_server.h"
#include "net/tcp_stream.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;

Ref<RpcFrame> Call(std::int32_t id) {
  auto frame = MakeRef<RpcFrame>();
  frame->MessageType = RpcMessageType::Call;
  frame->CallId = id;
  frame->MethodName = std::string("Upgrade");
  frame->Data = Bytes{};
  return frame;
}

// A channel over a real loopback connection, with the reports of its threads collected.
struct ChannelFixture {
  explicit ChannelFixture(AsyncStreamRpcChannel::Options options)
      : channel([this](const Ref<RpcFrame>& frame) { Add(frame->CallId); },
                [this](const std::string& reason) {
                  std::lock_guard lock(mutex);
                  errors.push_back(reason);
                },
                std::move(options)) {
    // Accept can follow on the same thread because the server is already listening: the system
    // completes the connection and queues it until it is taken.
    channel.Start(TcpStream::Connect("127.0.0.1", server.Port()));
    peer = server.Accept();
  }
  void Add(std::int32_t id) {
    std::lock_guard lock(mutex);
    received.push_back(id);
  }

  testing::LoopbackServer server;
  std::unique_ptr<testing::LoopbackPeer> peer;
  std::mutex mutex;
  std::vector<std::int32_t> received;
  std::vector<std::string> errors;
  // Declared last so that it is destroyed first, while the mutex and the vectors that its
  // callbacks use still exist.
  AsyncStreamRpcChannel channel;
};

TEST(AsyncStreamRpcChannel, SendsKeepAlivesOnlyOnAQuietLine) {
  constexpr auto period = 300ms;
  AsyncStreamRpcChannel::Options options;
  // The option counts tenths of a microsecond: 300 ms is 300,000 microseconds, so the value is
  // 3,000,000.
  options.PingPeriod = std::chrono::duration_cast<std::chrono::microseconds>(period).count() * 10;
  ChannelFixture f(options);
  // Only lower bounds on time are asserted: a loaded machine may read late, never early.
  const auto sent = std::chrono::steady_clock::now();
  f.channel.Send(Call(0));
  const auto frame = f.peer->ReadFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(f.peer->ReadRaw(4, 10 * period), Bytes(4, 0));
  EXPECT_GE(std::chrono::steady_clock::now() - sent, period);  // nothing soon after a write
  EXPECT_EQ(f.peer->ReadRaw(4, 10 * period), Bytes(4, 0));     // and again while the line stays quiet
  EXPECT_GE(std::chrono::steady_clock::now() - sent, 2 * period);
  // Eight bytes of keep-alive have been read by now, yet the counter must equal the one frame's
  // size: keep-alives are not counted.
  EXPECT_EQ(f.channel.TotalBytesWritten(), static_cast<std::int64_t>(testing::FrameBytes(*Call(0)).size()));
  f.channel.CloseAndJoin();
  std::lock_guard lock(f.mutex);
  EXPECT_TRUE(f.errors.empty());  // its own close is not reported
}

TEST(AsyncStreamRpcChannel, CountsWhatItReadsAndReportsAHangUp) {
  ChannelFixture f({});
  const auto bytes = testing::FrameBytes(*Call(7));
  // Writing byte by byte makes the channel put the length and the body together from many small
  // pieces.
  f.peer->Write(bytes, true);
  f.peer->Close();
  // Polls for at most about five seconds, releasing the lock before each sleep so that the
  // callbacks can get in.
  for (int i = 0; i < 500; ++i) {
    {
      std::lock_guard lock(f.mutex);
      if (!f.errors.empty()) break;
    }
    std::this_thread::sleep_for(10ms);
  }
  std::lock_guard lock(f.mutex);
  EXPECT_EQ(f.received, std::vector<std::int32_t>{7});
  EXPECT_EQ(f.errors, std::vector<std::string>{"Connection Closed Remotely"});
  EXPECT_EQ(f.channel.TotalBytesRead(), static_cast<std::int64_t>(bytes.size()));
}

TEST(AsyncStreamRpcChannel, ClosingBeforeStartNeitherFailsNorWaits) {
  AsyncStreamRpcChannel channel([](const Ref<RpcFrame>&) {}, [](const std::string&) { FAIL(); });
  channel.Send(Call(0));
  channel.CloseAndJoin();
  testing::LoopbackServer server;
  channel.Start(TcpStream::Connect("127.0.0.1", server.Port()));  // only shuts the stream
  auto peer = server.Accept();
  EXPECT_TRUE(peer->SeesHangUp());
}

}  // namespace
}  // namespace orbisk
