/*
 * Tests the WebSocket transport without a network and without real time. The transport's work is
 * split into routines that a host steps once per frame; here the host is stepped by hand and the
 * socket is a plain struct, so a test can queue input, advance an exact number of frames and check
 * what came out and when. Later tests put the RPC client on top of the same fake socket, and run
 * the real host on an engine stage. Ending the owner lifetime is what shuts a transport down, so
 * each test that makes its own transport terminates it explicitly.
 */
#include "net/async_tcp_web_socket_transport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "core/log.h"
#include "engine/scene/stage.h"
#include "net/frame_codec.h"
#include "net/loopback_server.h"
#include "net/rpc_client2.h"
#include "net/web_socket_behaviour.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Steps its routines by hand, one frame per call. As with the engine's routines, an error ends only the routine
// that raised it, and is logged.
class ManualRoutines final : public IRoutineHost {
 public:
  // The first step runs at once, inside Start, and the routine is kept only if that step returns
  // true. A routine that ends or throws in its first step is never stored.
  void Start(Step step) override {
    if (Run(step)) _steps.push_back(std::move(step));
  }
  void StopAll() override { _steps.clear(); }
  void Frame() {
    // The list is moved out before stepping because a step may call Start, which appends to
    // _steps; iterating over that vector directly would break when it grows. A routine started
    // this way has had its first step already and gets the next one in the following frame.
    auto steps = std::move(_steps);
    _steps.clear();
    for (auto& step : steps)
      if (Run(step)) _steps.push_back(std::move(step));
  }
  std::size_t Running() const { return _steps.size(); }

 private:
  static bool Run(Step& step) {
    try {
      return step();
    } catch (...) {
      // Returning false after logging drops the failed routine, while the loop in Frame goes on
      // with the others.
      Log::Exception(std::current_exception());
      return false;
    }
  }
  std::vector<Step> _steps;
};

// A socket whose peer is the test: messages to receive are queued, sent ones kept.
struct FakeSocket {
  // Written by the binding factory, so it shows which address the transport asked for.
  std::string uri;
  int connectFrames = 1;  // frames that connecting takes
  std::deque<Bytes> incoming;
  std::vector<Bytes> sent;
  std::optional<std::string> error;
  bool closed = false;
  bool failClose = false;
};

class FakeBinding final : public IWebSocketBinding {
 public:
  explicit FakeBinding(FakeSocket& socket) : _socket(socket) {}
  void Connect() override {}
  // Each call uses up one frame: with connectFrames at 1 the first call gives true and the second
  // false. At 0 it is false from the start, and further calls only take the counter below zero.
  bool Connecting() const override { return _socket.connectFrames-- > 0; }
  void Send(ByteView message) override { _socket.sent.emplace_back(message.begin(), message.end()); }
  // Hands out at most one message per call; nullopt means that nothing is waiting, not that the
  // socket has ended.
  std::optional<Bytes> Recv() override {
    if (_socket.incoming.empty()) return std::nullopt;
    auto message = std::move(_socket.incoming.front());
    _socket.incoming.pop_front();
    return message;
  }
  void Close() override {
    // Set before the throw, so that a test can see the attempt to close even when closing fails.
    _socket.closed = true;
    if (_socket.failClose) throw IoError("close failed");
  }
  std::optional<std::string> Error() const override { return _socket.error; }

 private:
  // A reference, because the transport owns the binding while the test goes on inspecting the
  // socket after the transport has let go of it. The FakeSocket must therefore outlive the
  // transport.
  FakeSocket& _socket;
};

Bytes Push(std::int32_t messageId) { return testing::FrameBytes(*testing::PushFrame("TimerFinished", messageId, {})); }

class WebSocketTransport : public ::testing::Test {
 protected:
  WebSocketTransport() {
    transport.OnError().Subscribe(owner.Lifetime(), [this](const std::string& e) { errors.push_back(e); });
    transport.OnConnected().Subscribe(owner.Lifetime(), [this](const bool&) { connected = true; });
    transport.OnFrameReceived().Subscribe(owner.Lifetime(), [this](const Ref<RpcFrame>& frame) {
      // Storing the frame number beside the id lets tests check in which frame a message was
      // delivered, not just that it was.
      received.push_back({frameNumber, frame->MessageId});
    });
  }
  // Terminating here, before any member is destroyed, lets the shutdown still use the socket, the
  // routines and the vectors that the subscriptions capture.
  ~WebSocketTransport() override { owner.Terminate(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Counted up before the step, so a message delivered in the first frame after a saved number
      // n is recorded as n + 1.
      ++frameNumber;
      routines->Frame();
    }
  }
  void Open() {
    transport.Connect();
    Frames(3);  // wait a frame, connect, open
    ASSERT_TRUE(connected);
  }

  LogCapture logs;
  FakeSocket socket;
  std::shared_ptr<ManualRoutines> routines = std::make_shared<ManualRoutines>();
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  // Must stay below socket, routines and owner: its initializer uses the last two, and the factory
  // writes to the socket while the transport is being constructed.
  AsyncTcpWebSocketTransport transport{owner.Lifetime(), "game.example", 8080, routines,
                                       [this](const std::string& uri) {
                                         socket.uri = uri;
                                         return std::make_unique<FakeBinding>(socket);
                                       }};
  int frameNumber = 0;
  std::vector<std::pair<int, std::int32_t>> received;  // (frame number, message id)
  std::vector<std::string> errors;
  bool connected = false;
};

TEST(WebSocketUri, SchemesFollowTheHostAndThePort) {
  struct Case {
    const char* host;
    int port;
    const char* uri;
  };
  // A scheme in the host decides: http becomes ws, https becomes wss, and wss stays even with port
  // 80. Without a scheme the port decides, 443 giving wss and 8080 giving ws.
  for (const auto& [host, port, uri] :
       {Case{"http://game.example", 80, "ws://game.example:80"},
        Case{"https://game.example", 443, "wss://game.example:443"},
        Case{"game.example", 443, "wss://game.example:443"}, Case{"game.example", 8080, "ws://game.example:8080"},
        Case{"wss://game.example", 80, "wss://game.example:80"}})
    EXPECT_EQ(AsyncTcpWebSocketTransport::MakeUri(host, port), uri) << host;
  EXPECT_THROW(PlaceholderWebSocketBinding("ftp://game.example:1"), ArgumentError);
}

TEST(WebSocketPlaceholder, ReportsNotSupportedRightAfterConnect) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  auto routines = std::make_shared<ManualRoutines>();
  // No binding factory is passed, so the placeholder binding is used, whose error must come out
  // through OnError after a single frame.
  AsyncTcpWebSocketTransport transport(owner.Lifetime(), "game.example", 443, routines);
  EXPECT_EQ(transport.Address(), "wss://game.example:443");
  std::vector<std::string> errors;
  bool connected = false;
  transport.OnError().Subscribe(owner.Lifetime(), [&](const std::string& e) { errors.push_back(e); });
  transport.OnConnected().Subscribe(owner.Lifetime(), [&](const bool&) { connected = true; });
  transport.Connect();
  routines->Frame();
  EXPECT_EQ(errors, std::vector<std::string>{"websocket not supported"});
  EXPECT_FALSE(connected);
  EXPECT_EQ(routines->Running(), 0u);
  owner.Terminate();
}

TEST_F(WebSocketTransport, SendsEachQueuedFrameAsOneMessage) {
  // Holds before Connect is called, since the factory already runs in the transport's constructor.
  EXPECT_EQ(socket.uri, "ws://game.example:8080");
  // Both frames are sent before the connection is open, so they must wait in the queue and go out
  // in order once it opens.
  transport.Send(testing::PushFrame("A", 0, {}));
  transport.Send(testing::PushFrame("B", 0, {}));
  Open();
  ASSERT_EQ(socket.sent.size(), 2u);
  EXPECT_EQ(socket.sent[1], testing::FrameBytes(*testing::PushFrame("B", 0, {})));
}

TEST_F(WebSocketTransport, FramesAndMessagesNeedNotMatch) {
  Open();
  // One frame over three messages, the length complete only with the last: the length is taken as it arrives,
  // the body one frame later.
  const auto one = Push(0);
  // The four length bytes are split 1 + 2 + 1. Frames 1 and 2 leave the length incomplete, frame 3
  // completes it and brings the body along, and frame 4 delivers the body, hence first + 4. The
  // fifth frame shows that nothing is delivered twice.
  socket.incoming = {Bytes(one.begin(), one.begin() + 1), Bytes(one.begin() + 1, one.begin() + 3),
                     Bytes(one.begin() + 3, one.end())};
  const auto first = frameNumber;
  Frames(5);
  EXPECT_EQ(received, (std::vector<std::pair<int, std::int32_t>>{{first + 4, 0}}));
  // Two frames in one message: a length or a body per frame, so four frames.
  received.clear();
  Bytes two = Push(1);
  const auto next = Push(2);
  two.insert(two.end(), next.begin(), next.end());
  socket.incoming = {two};
  const auto start = frameNumber;
  Frames(4);
  // Frame 1 takes the first length, frame 2 its body, frame 3 the second length and frame 4 its
  // body, so the ids arrive at start + 2 and start + 4.
  EXPECT_EQ(received, (std::vector<std::pair<int, std::int32_t>>{{start + 2, 1}, {start + 4, 2}}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(WebSocketTransport, BrokenInputEndsReceiving) {
  // An oversized length is reported; a body that does not decode raises from the routine, which the host logs.
  struct Case {
    Bytes message;
    const char* reported;
    std::size_t logged;
  };
  // Read little-endian this is 0x00200001, or 2097153, the number in the expected message. No body
  // is needed, because the length alone is refused.
  const Bytes oversized = {0x01, 0x00, 0x20, 0x00};
  // A length of 2 followed by a two-byte body. The length is accepted, so the failure comes a step
  // later, when the body is decoded.
  const Bytes undecodable = {0x02, 0x00, 0x00, 0x00, 0x08, 0x04};
  for (const auto& [message, reported, logged] :
       {Case{oversized, "Invalid incoming packetSize: 2097153", 0}, Case{undecodable, nullptr, 1}}) {
    LogCapture log;
    auto owner = Lifetimes::Define(Lifetime::Eternal());
    FakeSocket fake;
    // Connecting takes no extra frame here, so two frames after Connect are enough to have both
    // routines running.
    fake.connectFrames = 0;
    auto host = std::make_shared<ManualRoutines>();
    AsyncTcpWebSocketTransport t(owner.Lifetime(), "h", 1, host,
                                 [&](const std::string&) { return std::make_unique<FakeBinding>(fake); });
    std::vector<std::string> errors;
    t.OnError().Subscribe(owner.Lifetime(), [&](const std::string& e) { errors.push_back(e); });
    t.Connect();
    host->Frame();
    host->Frame();
    ASSERT_EQ(host->Running(), 2u);  // sending and receiving
    fake.incoming = {message};
    log.ExpectErrors(logged);
    for (int i = 0; i < 4; ++i) host->Frame();
    // A null `reported` stands for no report at all: the decoding failure must show up in the log
    // and not through OnError.
    EXPECT_EQ(errors, reported ? std::vector<std::string>{reported} : std::vector<std::string>{});
    EXPECT_EQ(log.Errors().size(), logged);
    EXPECT_EQ(host->Running(), 1u);  // receiving has ended
    owner.Terminate();
  }
}

TEST_F(WebSocketTransport, ALengthOfZeroIsAnEmptyFrame) {
  Open();
  socket.incoming = {Bytes{0, 0, 0, 0}};
  const auto start = frameNumber;
  Frames(2);
  // The length is taken in the first frame and the empty body in the second. The id is 0 because
  // an empty body leaves the field at its default.
  EXPECT_EQ(received, (std::vector<std::pair<int, std::int32_t>>{{start + 2, 0}}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(WebSocketTransport, TheBindingsErrorsAreReported) {
  Open();
  socket.error = "socket dropped";
  Frames(1);
  // The send routine reports only after a send; the receive routine reports and ends.
  EXPECT_EQ(errors, std::vector<std::string>{"socket dropped"});
  EXPECT_EQ(routines->Running(), 1u);
}

TEST_F(WebSocketTransport, EndingTheLifetimeClosesAndStopsEverything) {
  Open();
  // Subscribers of the ending lifetime are gone by then; one that outlives it hears of the failure.
  errors.clear();
  // The fixture's own OnError subscription ends with the owner, so without this one the failure to
  // close would go unseen.
  transport.OnError().Subscribe(Lifetime::Eternal(), [this](const std::string& e) { errors.push_back(e); });
  socket.failClose = true;
  // No frame is stepped between this and the end of the lifetime, so the send routine never gets
  // to it and `sent` must stay empty.
  transport.Send(testing::PushFrame("A", 0, {}));
  owner.Terminate();
  EXPECT_TRUE(socket.closed);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("close failed, ")) << errors[0];
  EXPECT_EQ(routines->Running(), 0u);
  EXPECT_TRUE(socket.sent.empty());
}

TEST(WebSocketRpc, TheClientRunsOverTheWebSocketTransportAsOverTcp) {
  LogCapture logs;
  FrameDispatcher dispatcher;
  dispatcher.BindToCurrentThread();
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  FakeSocket socket;
  auto routines = std::make_shared<ManualRoutines>();
  RpcClient2::Options options;
  // The client passes the lifetime, host and port on to this factory, which ignores the
  // dispatcher: the routines are stepped on the test's thread.
  options.Transport = [&](const Lifetime& lifetime, IDispatcher&, const std::string& host, int port) {
    return std::make_shared<AsyncTcpWebSocketTransport>(lifetime, host, port, routines, [&](const std::string& uri) {
      socket.uri = uri;
      return std::make_unique<FakeBinding>(socket);
    });
  };
  RpcClient2 client(owner.Lifetime(), dispatcher, options);
  client.Connect(owner.Lifetime(), "game.example:8080");
  bool answered = false;
  // Called before the connection is open. The request waits in the transport and is the single
  // message found in `sent` after three frames.
  client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&](const Ref<BoolAck>& ack) {
    answered = ack->Result;
  });
  for (int i = 0; i < 3; ++i) routines->Frame();
  ASSERT_TRUE(client.Connected());
  EXPECT_EQ(socket.uri, "ws://game.example:8080");
  ASSERT_EQ(socket.sent.size(), 1u);
  ByteView sent(socket.sent[0]);
  const auto call = OurSerializer::DeserializeWithLengthPrefix<RpcFrame>(sent, PrefixStyle::Fixed32);
  EXPECT_EQ(call->MethodName.Value(), "Upgrade");
  BoolAck ack;
  ack.Result = true;
  // The reply must carry the call id read from the sent frame, as that is what ties it to the
  // pending call.
  socket.incoming = {testing::FrameBytes(*testing::ReplyFrame(call->CallId, 0, OurSerializer::Serialize(ack)))};
  // Two frames, one for the reply's length and one for its body.
  for (int i = 0; i < 2; ++i) routines->Frame();
  EXPECT_TRUE(answered);
  owner.Terminate();
}

TEST(WebSocketBehaviourHost, RunsTheRoutinesOnAKeptHelperObjectUntilTheLifetimeEnds) {
  LogCapture logs;
  engine::Stage stage(engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4});
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  AsyncTcpWebSocketTransport transport(owner.Lifetime(), "game.example", 443, WebSocketBehaviour::CreateHost());
  // A handle that tests false once the object is gone, which the last check relies on.
  auto helper = stage.FindObjectOfType<WebSocketBehaviour>();
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->Object().Name(), "WebSocket");
  std::vector<std::string> errors;
  transport.OnError().Subscribe(owner.Lifetime(), [&](const std::string& e) { errors.push_back(e); });
  transport.Connect();
  EXPECT_TRUE(errors.empty());  // the connect routine waits a frame first
  stage.Step(1.0 / 30);
  EXPECT_EQ(errors, std::vector<std::string>{"websocket not supported"});
  owner.Terminate();
  // The helper is checked after one more stage step, not directly after the lifetime ends.
  stage.Step(1.0 / 30);
  EXPECT_FALSE(helper);
}

}  // namespace
}  // namespace orbisk
