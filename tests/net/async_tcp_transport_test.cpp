#include "net/async_tcp_transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/frame_dispatcher.h"
#include "core/lifetime.h"
#include "net/loopback_server.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;

Ref<RpcFrame> Push(std::int32_t id) {
  auto frame = MakeRef<RpcFrame>();
  frame->MessageType = RpcMessageType::Notification;
  frame->MessageId = id;
  frame->MethodName = std::string("ChatMessageReceived");
  frame->Data = Bytes{};
  return frame;
}

// A transport over a real loopback connection whose reports reach the test's thread only when it pumps the
// dispatcher, as the main thread's frames do; each report is written down in the order it fired.
struct TransportFixture {
  TransportFixture() : transport(definition.Lifetime(), dispatcher, "127.0.0.1", server.Port()) {
    transport.OnFrameReceived().Subscribe(definition.Lifetime(), [this](const Ref<RpcFrame>& frame) {
      fired.push_back("frame " + std::to_string(frame->MessageId));
      if (onFrame) onFrame(*frame);
    });
    transport.OnError().Subscribe(definition.Lifetime(),
                                  [this](const std::string& reason) { fired.push_back("error " + reason); });
    transport.OnConnected().Subscribe(definition.Lifetime(), [this](bool) { fired.emplace_back("connected"); });
    transport.Connect();
    peer = server.Accept();
  }
  ~TransportFixture() { definition.Terminate(); }

  void Write(std::int32_t from, std::int32_t to) {
    Bytes bytes;
    for (std::int32_t id = from; id < to; ++id) {
      const auto frame = testing::FrameBytes(*Push(id));
      bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    peer->Write(bytes);  // in one write, so that the reader takes them in as one burst
  }
  // Pumps until `done` holds or five seconds have passed.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      dispatcher.PumpActionQueue();
      if (!done()) std::this_thread::sleep_for(10ms);
    }
    return done();
  }
  std::vector<std::string> Frames(std::int32_t from, std::int32_t to) const {
    std::vector<std::string> frames;
    for (std::int32_t id = from; id < to; ++id) frames.push_back("frame " + std::to_string(id));
    return frames;
  }

  testing::LoopbackServer server;
  FrameDispatcher dispatcher;  // bound to no thread: everything waits for a pump
  LifetimeDefinition definition = Lifetimes::Define(Lifetime::Eternal(), "Connection");
  AsyncTcpTransport transport;
  std::unique_ptr<testing::LoopbackPeer> peer;
  std::vector<std::string> fired;
  std::function<void(const RpcFrame&)> onFrame;
};

TEST(AsyncTcpTransport, FiresABurstOfFramesInOrderAndTheHangUpAfterThem) {
  TransportFixture f;
  f.Write(0, 2000);
  f.peer->Close();
  ASSERT_TRUE(f.PumpUntil([&] { return f.fired.size() == 2002; })) << f.fired.size() << " reports fired";
  auto expected = f.Frames(0, 2000);
  expected.insert(expected.begin(), "connected");
  expected.emplace_back("error Connection Closed Remotely");
  EXPECT_EQ(f.fired, expected);
  EXPECT_FALSE(f.dispatcher.HasQueuedActions());
}

TEST(AsyncTcpTransport, FiresNothingOfABurstAfterAFrameThatEndsTheConnection) {
  TransportFixture f;
  f.onFrame = [&](const RpcFrame& frame) {
    if (frame.MessageId == 3) f.definition.Terminate();
  };
  f.Write(0, 10);
  f.peer->Close();
  ASSERT_TRUE(f.PumpUntil([&] { return f.fired.size() >= 5; }));
  // The rest of the burst and the hang-up were already read; none of them fires after the end.
  std::this_thread::sleep_for(100ms);
  f.dispatcher.PumpActionQueue();
  auto expected = f.Frames(0, 4);
  expected.insert(expected.begin(), "connected");
  EXPECT_EQ(f.fired, expected);
}

TEST(AsyncTcpTransport, ReportsStillReachTheMainThreadAfterItsQueueWasCleared) {
  TransportFixture f;
  ASSERT_TRUE(f.PumpUntil([&] { return f.fired.size() == 1; }));
  f.Write(0, 5);
  for (int i = 0; i < 500 && !f.dispatcher.HasQueuedActions(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(f.dispatcher.HasQueuedActions());
  std::this_thread::sleep_for(200ms);  // the reader has taken the whole burst in
  f.dispatcher.ClearActionQueue();     // as a restart after a long pause does: the burst is dropped unfired
  f.Write(5, 7);
  ASSERT_TRUE(f.PumpUntil([&] { return f.fired.size() == 3; })) << f.fired.size() << " reports fired";
  auto expected = f.Frames(5, 7);
  expected.insert(expected.begin(), "connected");
  EXPECT_EQ(f.fired, expected);
}

}  // namespace
}  // namespace orbisk
