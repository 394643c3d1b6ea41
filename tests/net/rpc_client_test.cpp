/*
 * Runs an RPC client against a loopback server and checks how it matches replies to calls,
 * delivers pushes, fails, times out and closes. The test's thread acts as the main thread: what
 * the peer writes takes effect while the test pumps the dispatcher, so a typical step is a write
 * followed by PumpUntil on a visible result. The client reads the time from a counter that the
 * tests advance by hand, so call ages need no waiting. The listeners for errors and closing hang
 * on the owner's lifetime and therefore outlive a single connection. The tests of call names and
 * addresses need no server.
 */
#include "net/rpc_client2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "net/frame_codec.h"
#include "net/loopback_server.h"
#include "net/pump.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;
using testing::FrameBytes;
using testing::Header;
using testing::Join;
using testing::PumpFor;
using testing::PumpUntil;
using testing::PushFrame;
using testing::ReplyFrame;

template <class T>
Bytes Body(const T& record) {
  return OurSerializer::Serialize(record);
}

Ref<BoolAck> Ack(bool result) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = result;
  return ack;
}

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

// A client on the test's thread as main thread, with a clock the test sets, and a loopback server.
class RpcClientTest : public ::testing::Test {
 protected:
  RpcClientTest() {
    // Binds the dispatcher to the thread that later pumps it. The two listeners below go on the
    // owner's lifetime, not the connection's, so errors and closed keep counting when a test
    // connects again.
    dispatcher.BindToCurrentThread();
    client.OnError().Subscribe(owner.Lifetime(), [this](const std::string& reason) { errors.push_back(reason); });
    client.OnClosed().Subscribe(owner.Lifetime(), [this](const bool&) { ++closed; });
  }
  // The connection's lifetime is defined on the owner's, so this also ends a connection that is
  // still open, while the dispatcher, the logs and the vectors used by the callbacks are alive.
  ~RpcClientTest() override { owner.Terminate(); }

  // Connects and waits until the client reports the connection open.
  void Open() {
    client.Connect(connection.Lifetime(), server.Address());
    Accept();
  }
  // Separate from Open so that a test can send calls between Connect and the server's accept. It
  // returns void because the ASSERT macros need that.
  void Accept() {
    peer = server.Accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return client.Connected(); }));
  }
  // Waits for the one error of a failed connection, and checks that no second one follows.
  std::string AwaitError() {
    EXPECT_TRUE(PumpUntil(dispatcher, [&] { return !errors.empty(); }));
    // A second report would come through the dispatcher, so pumping for another 50 ms gives it the
    // chance to show up before the count is checked.
    PumpFor(dispatcher, 50ms);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(client.Connected());
    EXPECT_EQ(closed, 1);
    // The EXPECT macros do not stop the function, so errors may still be empty here, and front()
    // on an empty vector is undefined.
    return errors.empty() ? std::string() : errors.front();
  }

  LogCapture logs;
  FrameDispatcher dispatcher;
  // The tests add ticks to this, and the client's clock callback reads it. It starts at 1000 s.
  std::atomic<std::int64_t> now{1000 * TicksPerSecond};
  NetLogs netLogs{1000};
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal(), "ConnectionManager");
  // Nested in owner. A test that connects a second time assigns a new definition here.
  LifetimeDefinition connection = Lifetimes::Define(owner.Lifetime(), "Connection");
  // Must stay below owner, dispatcher, now and netLogs: its initializer uses them, and members are
  // destroyed in reverse order, so the client goes before they do.
  RpcClient2 client{owner.Lifetime(), dispatcher, {[this] { return now.load(); }, {}, &netLogs}};
  testing::LoopbackServer server;
  std::unique_ptr<testing::LoopbackPeer> peer;
  std::vector<std::string> errors;
  int closed = 0;
};

// Replies resolve their own calls in any order; a reply's continuations run as the reply is handled, so the push
// that the server sent right after it comes after them; cutting the stream into single bytes changes nothing.
class RpcClientOrder : public RpcClientTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RpcClientOrder, RepliesMatchTheirCallsAndContinuationsRunBeforeTheNextFrame) {
  std::vector<std::string> events;
  client.Notifications().SubscribeTimerFinished(
      owner.Lifetime(), [&](const Ref<TimerId>& timer) { events.push_back("push " + timer->Id.Value()); });
  client.Connect(connection.Lifetime(), server.Address());
  // Sent before the connection is open: they wait in the channel's queue.
  client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&](const Ref<BoolAck>& ack) {
    events.push_back(ack->Result ? "Upgrade true" : "Upgrade false");
  });
  client.GetFullState(MakeRef<Void>())->Then(owner.Lifetime(), [&](const Ref<UserFullState>& state) {
    ASSERT_TRUE(state);
    events.push_back("GetFullState");
  });
  Accept();
  const auto upgrade = peer->ReadFrame();
  const auto fullState = peer->ReadFrame();
  ASSERT_TRUE(upgrade && fullState);
  EXPECT_EQ(upgrade->MessageType, RpcMessageType::Call);
  // Call ids count up from 0 in the order of sending, also for calls sent before the connection
  // opened.
  EXPECT_EQ(upgrade->CallId, 0);
  EXPECT_EQ(upgrade->MethodName.Value(), "Upgrade");
  EXPECT_EQ(fullState->CallId, 1);
  EXPECT_EQ(fullState->MethodName.Value(), "GetFullState");
  // A Void request travels as data that is present but empty, which is not the same as no data.
  EXPECT_TRUE(fullState->Data.HasValue());
  EXPECT_TRUE(fullState->Data.empty());

  // ReplyFrame takes the call id and then the message id. Call 1 is answered first, as message 0,
  // then call 0 as message 1, and the push is message 2: replies and pushes share one numbering.
  peer->Write(
      Join({FrameBytes(*ReplyFrame(1, 0, Body(UserFullState{}))), FrameBytes(*ReplyFrame(0, 1, Body(*Ack(true)))),
            FrameBytes(*PushFrame("TimerFinished", 2, Body(*Timer("t1"))))}),
      GetParam());
  ASSERT_TRUE(PumpUntil(dispatcher, [&] { return events.size() == 3; }));
  EXPECT_EQ(events, (std::vector<std::string>{"GetFullState", "Upgrade true", "push t1"}));
  EXPECT_EQ(client.PendingCalls(), 0u);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(WholeOrByteByByte, RpcClientOrder, ::testing::Bool());

TEST_F(RpcClientTest, UnknownPushesAreDroppedWithoutATrace) {
  Open();
  int timers = 0;
  client.Notifications().SubscribeTimerFinished(owner.Lifetime(), [&](const Ref<TimerId>&) { ++timers; });
  bool answered = false;
  client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&](const Ref<BoolAck>&) { answered = true; });
  ASSERT_TRUE(peer->ReadFrame());
  // Names match exactly, case included; the unknown ones still count in the message ids.
  peer->Write(Join({FrameBytes(*PushFrame("NoSuchPush", 0, Bytes{0xFF})),
                    FrameBytes(*PushFrame("timerfinished", 1, Body(*Timer("t")))),
                    FrameBytes(*ReplyFrame(0, 2, Body(*Ack(true))))}));
  // The reply is last in the stream, so once it is answered both pushes have been handled and the
  // count of timers is final.
  ASSERT_TRUE(PumpUntil(dispatcher, [&] { return answered; }));
  EXPECT_EQ(timers, 0);
  EXPECT_TRUE(errors.empty());
  // The network log must stay silent too: a dropped push leaves no Notify record.
  for (const auto& record : netLogs.Collection()) EXPECT_NE(record.io, PacketLogIO::Notify) << record.key;
}

TEST_F(RpcClientTest, TheNetworkLogRecordsCallsRepliesAndPushesWithSecretsMasked) {
  Open();
  auto reply = MakeRef<RegistrationResponse>();
  // The same token is looked for twice: the caller must receive it whole, and the log's text must
  // hold only asterisks in its place.
  reply->Token = "tok-123";
  reply->RegistrationResult = Ack(true);
  bool answered = false;
  client.Register(MakeRef<RegistrationRequest>())->Then(owner.Lifetime(), [&](const Ref<RegistrationResponse>& r) {
    EXPECT_EQ(r->Token, "tok-123");
    answered = true;
  });
  ASSERT_TRUE(peer->ReadFrame());
  peer->Write(Join(
      {FrameBytes(*ReplyFrame(0, 0, Body(*reply))), FrameBytes(*PushFrame("TimerFinished", 1, Body(*Timer("t9"))))}));
  // The push follows the reply, so the wait also covers its log record: call, response and push
  // make three.
  ASSERT_TRUE(PumpUntil(dispatcher, [&] { return answered && netLogs.Collection().size() == 3; }));
  const auto records = netLogs.Collection();
  EXPECT_EQ(records[0].io, PacketLogIO::Call);
  EXPECT_EQ(records[0].key, "Register");
  EXPECT_EQ(records[1].io, PacketLogIO::Response);
  EXPECT_EQ(records[1].id, 0);
  EXPECT_NE(records[1].text.find("Token: ***"), std::string::npos) << records[1].text;
  EXPECT_EQ(records[1].text.find("tok-123"), std::string::npos) << records[1].text;
  EXPECT_EQ(records[2].io, PacketLogIO::Notify);
  // A push belongs to no call, so its record has the id -1 although the message itself was number
  // 1.
  EXPECT_EQ(records[2].id, -1);
  EXPECT_EQ(records[2].key, "TimerFinished");
  EXPECT_EQ(records[2].text, "TimerId:t9");
}

// What the server sends, after one call, and the one reason that the client reports for it.
struct FailureCase {
  const char* name;
  Bytes stream;
  std::string reason;  // the start of it
  // Closes the server's end after the stream, for a failure that shows only once no more bytes can
  // come.
  bool hangUp = false;
};

class RpcClientFailure : public RpcClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RpcClientFailure, EndsTheConnectionWithOneReason) {
  logs.ExpectErrors(1);  // "Error connecting to ... failed because ..."
  Open();
  // Leaves call 0 waiting, so that the cases replying to call 0 have something to match and the
  // reason for a reply without data can name Upgrade.
  client.Upgrade(MakeRef<CityCellId>());
  ASSERT_TRUE(peer->ReadFrame());
  peer->Write(GetParam().stream);
  if (GetParam().hangUp) peer->Close();
  const auto reason = AwaitError();
  // Only the beginning is compared here. The log line below must then repeat the whole reason,
  // together with the address.
  EXPECT_TRUE(reason.starts_with(GetParam().reason)) << reason;
  ASSERT_EQ(logs.Errors().size(), 1u);
  EXPECT_EQ(logs.Errors()[0], "Error connecting to " + server.Address() + " failed because " + reason);
}

RpcFrame Kind(RpcMessageType type) {
  RpcFrame frame;
  frame.MessageType = type;
  return frame;
}

// Message ids start at 0 and rise by one with each frame, reply or push. IdGap opens with 1;
// GapAfterAPush spends 0 on a push and jumps to 2. Oversized sends nothing but a header that
// announces 2097153 bytes, one more than MaxBody, so the size is refused before a body arrives.
// HangUpInMidFrame announces 40 bytes, sends 3 and closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RpcClientFailure,
    ::testing::
        Values(
            FailureCase{"IdGap", FrameBytes(*ReplyFrame(0, 1, Body(*Ack(true)))),
                        "Expected 0 messageId, but receiver 1"},
            FailureCase{"GapAfterAPush",
                        Join({FrameBytes(*PushFrame("TimerFinished", 0, Body(*Timer("t")))),
                              FrameBytes(*ReplyFrame(0, 2, Body(*Ack(true))))}),
                        "Expected 1 messageId, but receiver 2"},
            FailureCase{"Oversized", Header(FrameLimits::MaxBody + 1),
                        "StreamRpcChannel.ReadRun: Invalid incoming packetSize: 2097153"},
            FailureCase{"HangUpInMidFrame", Join({Header(40), Bytes{0x08, 0x02, 0x10}}), "Connection Closed Remotely",
                        true},
            FailureCase{"UndecodableFrame", Join({Header(2), Bytes{0x08, 0x04}}), "StreamRpcChannel.ReadRun: "},
            FailureCase{"CallFromTheServer", FrameBytes(Kind(RpcMessageType::Call)),
                        "Specified method is not supported."},
            FailureCase{"NoMessageType", Join({Header(2), Bytes{0x10, 0x00}}),
                        "Specified argument was out of the range of valid values."},
            FailureCase{
                "ReplyWithoutData",
                [] {
                  auto frame = ReplyFrame(0, 0, {});
                  // Leaves the frame with no data at all. Data that is present but empty would
                  // still count as a body.
                  frame->Data.Reset();
                  return FrameBytes(*frame);
                }(),
                "The reply to Upgrade carries no data"},
            FailureCase{"UnreadablePush", FrameBytes(*PushFrame("TimerFinished", 0, Bytes{0x0A, 0x05, 0x41})), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RpcClientTest, AConnectionEndedFromInsideItsOwnHandlerStopsCleanlyAndConnectsAgain) {
  Open();
  int pushes = 0;
  client.Notifications().SubscribeTimerFinished(owner.Lifetime(), [&](const Ref<TimerId>&) { ++pushes; });
  // The reply's continuation ends the connection while the push behind it is already on its way.
  client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&](const Ref<BoolAck>&) { connection.Terminate(); });
  ASSERT_TRUE(peer->ReadFrame());
  peer->Write(Join({FrameBytes(*ReplyFrame(0, 0, Body(*Ack(true)))),
                    FrameBytes(*PushFrame("TimerFinished", 1, Body(*Timer("t"))))}));
  ASSERT_TRUE(PumpUntil(dispatcher, [&] { return connection.IsTerminated(); }));
  // Both frames were sent in one write, so the push may already be queued when the continuation
  // ends the connection. The extra pumping would let it through if the client still delivered it.
  PumpFor(dispatcher, 50ms);
  EXPECT_EQ(pushes, 0);
  EXPECT_FALSE(client.Connected());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(peer->SeesHangUp());

  // Again, from the error handler this time, on a new connection whose ids start over.
  logs.ExpectErrors(1);
  // The first lifetime is over and cannot carry another connection, so a new definition takes its
  // place. The fixture's own listeners carry on, as they hang on the owner.
  connection = Lifetimes::Define(owner.Lifetime(), "Connection");
  client.OnError().Subscribe(connection.Lifetime(), [&](const std::string&) { connection.Terminate(); });
  Open();
  client.Upgrade(MakeRef<CityCellId>());
  const auto call = peer->ReadFrame();
  ASSERT_TRUE(call);
  // Id 0 was already used on the first connection; each connection counts its calls from 0 again.
  EXPECT_EQ(call->CallId, 0);
  peer->Write(FrameBytes(*ReplyFrame(0, 5, Body(*Ack(true)))));
  ASSERT_TRUE(PumpUntil(dispatcher, [&] { return connection.IsTerminated(); }));
  // The handler ended the connection while the failure was being reported, and still there is just
  // one error. The wrong id stands in the very first frame: 0 was due and 5 came.
  EXPECT_EQ(errors, std::vector<std::string>{"Expected 0 messageId, but receiver 5"});
  EXPECT_EQ(client.PendingCalls(), 0u);
  EXPECT_TRUE(peer->SeesHangUp());
}

// The state's reports come as the connection opens, as a call is sent while none waited and as the connection ends.
TEST_F(RpcClientTest, ConnectedFollowsTheConnection) {
  EXPECT_FALSE(client.Connected());
  bool reported = false;
  std::vector<bool> states;
  client.OnConnected().Subscribe(owner.Lifetime(), [&](const bool& value) { reported = value; });
  client.OnStateChanged().Subscribe(owner.Lifetime(), [&](const bool& value) { states.push_back(value); });
  Open();
  EXPECT_TRUE(reported);
  logs.ExpectErrors(1);
  // A second Connect while the connection is open throws and logs an error, but does not disturb
  // the open one, as the calls that follow show.
  EXPECT_THROW(client.Connect(connection.Lifetime(), server.Address()), InvalidOperationError);
  client.Upgrade(MakeRef<CityCellId>());
  client.Upgrade(MakeRef<CityCellId>());
  // One true comes from opening and one from the first Upgrade, when no call was waiting. The
  // second Upgrade finds a call waiting and reports nothing.
  EXPECT_EQ(states, (std::vector<bool>{true, true}));
  connection.Terminate();
  EXPECT_EQ(states, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(client.Connected());
  EXPECT_EQ(client.PendingCalls(), 0u);
  EXPECT_TRUE(errors.empty());  // ending a connection is no failure
  EXPECT_TRUE(peer->SeesHangUp());
}

TEST_F(RpcClientTest, ARequestThatCannotBeWrittenLeavesNoCallBehind) {
  Open();
  auto request = MakeRef<CheatBanInfo>();
  // A value that is not declared, so the serializer throws while the request is being written and
  // the exception reaches the caller.
  request->NewRole = static_cast<ChatRoleKind>(9999);
  EXPECT_THROW(client.CheatInstantChatRoleUpdate(request), ArgumentOutOfRangeError);
  EXPECT_EQ(client.PendingCalls(), 0u);
  client.Upgrade(MakeRef<CityCellId>());
  const auto call = peer->ReadFrame();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->MethodName.Value(), "Upgrade");
  // The refused request has used up no call id: this call still gets 0.
  EXPECT_EQ(call->CallId, 0);
  // 31 s is past the limit of ordinary and long calls alike. Had the refused request stayed in the
  // queue, it would stand in front and be named in the error instead of Upgrade.
  now += 31 * TicksPerSecond;
  logs.ExpectErrors(1);
  client.CheckTimeouts();
  EXPECT_EQ(errors, std::vector<std::string>{"RPC call timeout: Upgrade"});
}

// Each call waits for its own reply, in whatever order the replies come: the oldest call unanswered gives the age, a
// reply to a call answered already or never sent is dropped, and the ids go on over the gaps.
TEST_F(RpcClientTest, CallsWaitForTheirOwnRepliesInAnyOrder) {
  Open();
  std::vector<int> answered;
  for (int i = 0; i < 3; ++i) {
    client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&answered, i](const Ref<BoolAck>&) {
      answered.push_back(i);
    });
    // The calls leave at 0, 1 and 2 s of the test's time, and the clock then stands at 3 s.
    now += TicksPerSecond;
  }
  for (int i = 0; i < 3; ++i) ASSERT_EQ(peer->ReadFrame()->CallId, i);
  EXPECT_EQ(client.OldestCallAge(), 3 * TicksPerSecond);
  // Answering call 1 leaves 0 and 2, so the oldest is still 3 s old. Answering 0 leaves only call
  // 2, sent at 2 s and now 1 s old. The last step repeats 0, answers 7, which was never sent, and
  // then 2: nothing waits and the age is 0.
  const struct {
    std::vector<int> replies;
    std::size_t waiting;
    std::int64_t age;
  } steps[] = {{{1}, 2, 3 * TicksPerSecond}, {{0}, 1, TicksPerSecond}, {{0, 7, 2}, 0, 0}};
  // Runs on across the steps, because a reply that is dropped still uses up its message id.
  int messageId = 0;
  for (const auto& step : steps) {
    Bytes frames;
    for (const int callId : step.replies) {
      const Bytes frame = FrameBytes(*ReplyFrame(callId, messageId++, Body(*Ack(true))));
      frames.insert(frames.end(), frame.begin(), frame.end());
    }
    peer->Write(frames, false);
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return client.PendingCalls() == step.waiting; }));
    EXPECT_EQ(client.OldestCallAge(), step.age);
  }
  EXPECT_EQ(answered, (std::vector<int>{1, 0, 2}));
  client.Upgrade(MakeRef<CityCellId>());
  // Four calls have been sent by now, so this one is 3; the stray reply to 7 has not moved the
  // counter.
  EXPECT_EQ(peer->ReadFrame()->CallId, 3);
  EXPECT_TRUE(errors.empty());
}

// The calls' queue wraps around and grows while its oldest calls are still being answered: each reply still finds
// its own call, however many wait and wherever the oldest one stands.
TEST_F(RpcClientTest, ManyCallsWaitingAtOnceEachFindTheirOwnReply) {
  Open();
  std::vector<int> answered;
  // Reads each call at the peer before sending the next, which pins call i to id i.
  const auto send = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      client.Upgrade(MakeRef<CityCellId>())->Then(owner.Lifetime(), [&answered, i](const Ref<BoolAck>&) {
        answered.push_back(i);
      });
      ASSERT_EQ(peer->ReadFrame()->CallId, i);
    }
  };
  int messageId = 0;
  // Sends the replies in the given order as one stream, then pumps until exactly the given number
  // of calls is left waiting.
  const auto reply = [&](std::vector<int> callIds, std::size_t waiting) {
    Bytes frames;
    for (const int callId : callIds) {
      const Bytes frame = FrameBytes(*ReplyFrame(callId, messageId++, Body(*Ack(true))));
      frames.insert(frames.end(), frame.begin(), frame.end());
    }
    peer->Write(frames, false);
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return client.PendingCalls() == waiting; }));
  };
  send(0, 12);
  // Calls 8, 10 and 11 stay behind, so there is an answered gap right after the oldest waiting
  // call.
  reply({0, 1, 2, 3, 4, 5, 6, 7, 9}, 3);
  // Adds 48 calls to the 3 left over, which makes 51 waiting at once.
  send(12, 60);
  std::vector<int> backwards;
  // From the newest to the oldest, so the front of the queue is answered last. Ids 59 down to 8
  // are 52, less the 9 answered before: 51 replies.
  for (int id = 59; id >= 8; --id)
    if (id != 9) backwards.push_back(id);
  reply(backwards, 0);
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 9};
  expected.insert(expected.end(), backwards.begin(), backwards.end());
  EXPECT_EQ(answered, expected);
  send(60, 61);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RpcClientTest, CallsTimeOutByTheInjectedClock) {
  Open();
  std::vector<bool> states;
  client.OnStateChanged().Subscribe(owner.Lifetime(), [&](const bool& value) { states.push_back(value); });
  client.Upgrade(MakeRef<CityCellId>());
  // Exactly the limit, to the tick. The one tick added below makes the call late, which fails the
  // connection and drops the call.
  now += RpcClient2::CallTimeout;
  client.CheckTimeouts();
  EXPECT_TRUE(errors.empty());  // 15 s is still in time
  now += 1;
  logs.ExpectErrors(1);
  client.CheckTimeouts();
  EXPECT_EQ(errors, std::vector<std::string>{"RPC call timeout: Upgrade"});
  EXPECT_EQ(client.PendingCalls(), 0u);
  EXPECT_EQ(states, (std::vector<bool>{true, false})) << "the call sent, then the failure";
}

TEST_F(RpcClientTest, ALongCallInItsTimeHoldsBackTheCallsBehindIt) {
  Open();
  client.GetFullState(MakeRef<Void>());
  now += 4 * TicksPerSecond;
  client.Upgrade(MakeRef<CityCellId>());
  // Upgrade is past the 15 s of an ordinary call, but GetFullState stands in front of it as a long
  // call and is still in time, so nothing is reported.
  now += 16 * TicksPerSecond;  // 20 s and 16 s old
  client.CheckTimeouts();
  EXPECT_TRUE(errors.empty());
  now += 10 * TicksPerSecond - 1;
  client.CheckTimeouts();
  EXPECT_TRUE(errors.empty());
  // At exactly 30 s the long call is late, whereas an ordinary call at exactly 15 s is still in
  // time: the two limits treat their last tick differently.
  now += 1;  // the long call is 30 s old
  logs.ExpectErrors(1);
  client.CheckTimeouts();
  EXPECT_EQ(errors, std::vector<std::string>{"RPC call timeout: GetFullState"});
}

// Register counts only as the whole name, so RegisterDeviceData is not long. The other words count
// as parts of a name: PostAllianceChatMessage has Chat in the middle and LoginWithCnClient begins
// with Login. Case matters, so "get" does not match.
TEST(RpcClientNames, LongCallsAreRegisterAndNamesWithGetChatOrLogin) {
  for (const auto* name : {"Register", "GetFullState", "PostAllianceChatMessage", "Login", "LoginWithCnClient",
                           "CheatInstantChatRoleUpdate"})
    EXPECT_TRUE(RpcClient2::IsLongCall(name)) << name;
  for (const auto* name : {"Upgrade", "TrainUnits", "RegisterDeviceData", "get", "ApplyItem"})
    EXPECT_FALSE(RpcClient2::IsLongCall(name)) << name;
}

TEST_F(RpcClientTest, ClosingNeverWaitsForAPeerThatStoppedReading) {
  Open();
  // Far more than the socket buffers hold, so the writer is stuck in a write when the connection ends.
  for (int i = 0; i < 24; ++i) {
    auto command = MakeRef<TextCommand>();
    // Each text is 1 MiB, which makes 24 MiB in all, and the peer never calls ReadFrame.
    command->Text = std::string(1 << 20, 'x');
    client.Cheat_ExecuteCommand(command);
  }
  // Gives the writer time to fill the buffers and get stuck before the connection is ended.
  PumpFor(dispatcher, 200ms);
  const auto start = std::chrono::steady_clock::now();
  connection.Terminate();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_TRUE(errors.empty());
}

TEST_F(RpcClientTest, ARefusedConnectionReportsOnceAndNeverConnects) {
  int port = 0;
  {
    // Taking the port from a server that is destroyed at the end of this block leaves an address
    // where nobody listens.
    testing::LoopbackServer gone;
    port = gone.Port();
  }
  bool connected = false;
  client.OnConnected().Subscribe(owner.Lifetime(), [&](const bool&) { connected = true; });
  logs.ExpectErrors(1);
  client.Connect(connection.Lifetime(), "127.0.0.1:" + std::to_string(port));
  // Its check that closed is 1 holds here too: OnClosed is reported even for a connection that
  // never opened.
  AwaitError();
  EXPECT_FALSE(connected);
}

// A transport that only records where it was asked to connect.
class NowhereTransport final : public IAsyncTcpTransport {
 public:
  NowhereTransport(const Lifetime& lifetime, std::string address)
      : _onError(lifetime), _onFrame(lifetime), _onConnected(lifetime), _address(std::move(address)) {}
  flow::ISignal<std::string>& OnError() override { return _onError; }
  flow::ISignal<Ref<RpcFrame>>& OnFrameReceived() override { return _onFrame; }
  flow::ISignal<bool>& OnConnected() override { return _onConnected; }
  // Does nothing, and no signal of this class is ever fired, so the client never becomes connected
  // through it.
  void Connect() override {}
  void Send(Ref<RpcFrame>) override {}
  std::string Address() const override { return _address; }

 private:
  flow::Signal<std::string> _onError;
  flow::Signal<Ref<RpcFrame>> _onFrame;
  flow::Signal<bool> _onConnected;
  std::string _address;
};

TEST(RpcClientAddress, AHostAloneOrWithMoreThanOneColonUsesPort443) {
  FrameDispatcher dispatcher;
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  std::string asked;
  RpcClient2::Options options;
  // The client calls this factory with the host and port it has taken from the address, so asked
  // shows the result of the parsing.
  options.Transport = [&](const Lifetime& lifetime, IDispatcher&, const std::string& host, int port) {
    asked = host + " " + std::to_string(port);
    return std::make_shared<NowhereTransport>(lifetime, host);
  };
  RpcClient2 client(owner.Lifetime(), dispatcher, options);
  struct Case {
    const char* address;
    const char* asked;
  };
  // A single colon splits host from port, and a port that does not begin with a digit, as x1,
  // becomes 0. With two colons, as in a:b:9, the whole text is the host and the port falls back to
  // 443.
  for (const auto& [address, expected] :
       {Case{"game.example", "game.example 443"}, Case{"game.example:81", "game.example 81"},
        Case{"game.example:x1", "game.example 0"}, Case{"a:b:9", "a:b:9 443"}}) {
    auto connection = Lifetimes::Define(owner.Lifetime());
    client.Connect(connection.Lifetime(), address);
    EXPECT_EQ(asked, expected) << address;
    // Ends this connection before the next round calls Connect on the same client.
    connection.Terminate();
  }
  owner.Terminate();
}

}  // namespace
}  // namespace orbisk
