/*
 * Keeps one connection at a time and a ring of unanswered calls. Connect ties handlers and cleanup
 * to a scope, Send files a call before handing its frame to the transport, and Receive checks each
 * frame's number and passes it to HandleReply or the push processor. Exceptions from frames,
 * transport errors and time-outs all end in OnErrorInternal, which marks the connection failed but
 * leaves it in place until its scope ends.
 */
#include "net/rpc_client2.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "net/async_tcp_transport.h"
#include "net/record_text.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk {

namespace {

struct HostAndPort {
  std::string host;
  int port;
};

// "host:port" with exactly one colon; anything else is the host alone, on port 443. A port that does not read as a
// decimal number is 0, which then fails to connect.
HostAndPort SplitAddress(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || address.find(':', colon + 1) != std::string_view::npos)
    return {std::string(address), 443};
  const auto text = address.substr(colon + 1);
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Both tests are needed: "game:" yields an error code, while "game:80x" reads 80 without error
  // but stops before the "x". Either way the port becomes 0.
  if (error != std::errc() || end != text.data() + text.size()) port = 0;
  return {std::string(address.substr(0, colon)), port};
}

}  // namespace

// The client holds the connection by shared_ptr and the transport's handlers hold it weakly, so it
// goes once the scope's end action resets the client's pointer and no running handler has it
// locked.
struct RpcClient2::Connection {
  LifetimeDefinition definition;
  std::shared_ptr<IAsyncTcpTransport> transport;
  // Set by the first failure; the rest of the connection's frames and reports are ignored.
  bool failed = false;
};

RpcClient2::RpcClient2(const Lifetime& owner, IDispatcher& dispatcher, Options options)
    : ActionServiceClient(dispatcher),
      _owner(owner),
      _options(std::move(options)),
      _notifications(std::make_unique<NotifyServiceNotificationProcessorImpl>(owner)),
      _onConnected(owner),
      _onClosed(owner),
      // Its sinks outlast the owner, so that the end of the connection, which the owner's end brings, reaches them.
      _onStateChanged(Lifetime::Eternal()),
      _onError(owner) {
  if (!_options.Clock) throw ArgumentNullError("clock");
  if (!_options.Transport) {
    _options.Transport = [](const Lifetime& connection, IDispatcher& dispatcher, const std::string& host, int port) {
      return std::make_shared<AsyncTcpTransport>(connection, dispatcher, host, port);
    };
  }
  _notifications->Subscribe(owner, [this](std::string_view methodName, const ProtocolValue& payload) {
    LogRecord(-1, methodName, payload, PacketLogIO::Notify);
  });
}

RpcClient2::~RpcClient2() {
  // The scope's end action uses `this` and fires _onStateChanged, so it has to run here, while the
  // members still exist.
  if (_connection) _connection->definition.Terminate();
}

bool RpcClient2::IsLongCall(std::string_view methodName) {
  return methodName == "Register" || methodName.starts_with("Get") ||
         methodName.find("Chat") != std::string_view::npos || methodName.find("Login") != std::string_view::npos;
}

void RpcClient2::Connect(const Lifetime& lifetime, std::string_view address) {
  if (_connection) {
    Log::Error("RpcClient2: Already connected!");
    throw InvalidOperationError("Already connected!");
  }
  auto connection = std::make_shared<Connection>(Connection{Lifetimes::CreateIntersection({lifetime, _owner}), {}});
  const auto& scope = connection->definition.Lifetime();
  // Both sequences start again at 0 before the new transport exists, so its first frame is checked
  // against 0.
  _calls.Restart();
  _expectedMessageId = 0;
  Log::Format(LogType::Log, "[RpcClient] - Connect: {0}", {std::string(address)});
  const auto [host, port] = SplitAddress(address);
  _address = host + ":" + std::to_string(port);

  // Set before the transport connects, so that a listener of OnConnected can already send.
  _connection = connection;
  // The fields are reset before the signal fires: a listener sees no connection, no pending calls
  // and Connected() false.
  scope.AddAction([this] {
    _connection.reset();
    _calls.Clear();
    _connected = false;
    _onStateChanged.Fire(false);
  });
  connection->transport = _options.Transport(scope, Dispatcher(), host, port);
  // The connection owns the transport, whose signals own these handlers; a strong pointer in them
  // would close a cycle. Locking it for the length of a handler keeps the connection alive even if
  // a listener ends it meanwhile.
  std::weak_ptr<Connection> weak = connection;
  auto& transport = *connection->transport;
  transport.OnError().Subscribe(scope, [this, weak](const std::string& reason) {
    if (auto strong = weak.lock()) OnErrorInternal(*strong, reason);
  });
  transport.OnFrameReceived().Subscribe(scope, [this, weak](const Ref<RpcFrame>& frame) {
    if (auto strong = weak.lock()) Receive(*strong, frame);
  });
  transport.OnConnected().Subscribe(scope, [this, weak](const bool& value) {
    auto strong = weak.lock();
    if (!strong || strong->failed) return;
    _connected = true;
    _onConnected.Fire(value);
    _onStateChanged.Fire(true);
  });
  // Last, so that no report of the transport can come before its handler is subscribed.
  transport.Connect();
}

void RpcClient2::Send(std::string_view methodName, const ProtocolValue& request, PendingReply reply) {
  if (!_connection) {
    Log::Error("Send: _tcpTransport in NULL");
    return;
  }
  // Serialized first: a request that cannot be written is the caller's error and leaves no call behind.
  Bytes body;
  OurSerializer::Serialize(body, request);
  // NextId() only looks at the number; Add below claims it. No other call may be added in between,
  // or the frame would carry the wrong id.
  const auto id = _calls.NextId();
  LogRecord(id, methodName, request, PacketLogIO::Call);
  auto frame = MakeRef<RpcFrame>();
  frame->MethodName = std::string(methodName);
  frame->MessageType = RpcMessageType::Call;
  frame->CallId = id;
  frame->Data = std::move(body);
  const auto* responseType = reply.ReplyType;
  // Asked before Add, which makes the queue non-empty; the signal fires after Add, so its
  // listeners already count this call.
  const bool first = _calls.Empty();
  _calls.Add(RpcCallInfo{std::string(methodName), responseType, _options.Clock(), std::move(reply)});
  if (first) _onStateChanged.Fire(_connected);
  const auto transport = _connection->transport;
  transport->Send(std::move(frame));
  Log::Format(LogType::Log, "<b>RPC Call:</b> {0} {1}\n", {std::to_string(id), std::string(methodName)});
}

void RpcClient2::Receive(Connection& connection, const Ref<RpcFrame>& frame) {
  if (connection.failed) return;
  // Whatever is thrown while a frame is handled becomes the connection's failure instead of
  // escaping into the transport's signal.
  try {
    // After frames 0 and 1 only 2 is accepted: a repeated 1 fails the connection just as a skipped
    // 3 does.
    if (frame->MessageId != _expectedMessageId) {
      throw DataError(FormatComposite(
          "Expected {0} messageId, but receiver {1}",
          std::vector<std::string>{std::to_string(_expectedMessageId), std::to_string(frame->MessageId)}));
    }
    ++_expectedMessageId;
    switch (frame->MessageType) {
      case RpcMessageType::Response: HandleReply(*frame); break;
      case RpcMessageType::Notification: _notifications->Process(frame->MethodName.Value(), frame->Data); break;
      case RpcMessageType::Call: throw NotSupportedError("Specified method is not supported.");
      default: throw ArgumentOutOfRangeError("MessageType");
    }
  } catch (const std::exception& e) {
    OnErrorInternal(connection, e.what());
  }
}

void RpcClient2::HandleReply(const RpcFrame& frame) {
  // The call leaves the queue before its reply is read, so an unreadable reply does not leave it
  // waiting. A reply whose id is not waiting, such as a second one to the same call, is ignored,
  // though its message id has been counted.
  auto call = _calls.Take(frame.CallId);
  if (!call) return;
  if (!frame.Data.HasValue()) throw DataError("The reply to " + call->MethodName + " carries no data");
  const auto reply = OurSerializer::Deserialize(*call->ResponseType, frame.Data.Value());
  LogRecord(frame.CallId, call->MethodName, reply, PacketLogIO::Response);
  // On the main thread the task runs its continuations now, before the next frame is handled.
  call->Task.Resolve(reply);
}

std::int64_t RpcClient2::OldestCallAge() const {
  if (_calls.Empty()) return 0;
  std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
  _calls.ForEach([&](const RpcCallInfo& call) {
    oldest = std::min(oldest, call.Time);
    return true;
  });
  // A clock reading below the stored time gives 0, not a negative age.
  return std::max<std::int64_t>(_options.Clock() - oldest, 0);
}

// Walks from the oldest call and stops at the first one older than 15 s, whether it has failed or
// is a long call still in its time. With "GetCity" at 20 s and "Move" behind it at 16 s nothing
// fails yet; once "GetCity" is answered, "Move" does. Exactly 15 s still passes, but a long call
// fails at exactly 30 s.
void RpcClient2::CheckTimeouts() {
  // The copy keeps the connection alive while the listeners of the failure run, as one of them may
  // end it.
  const auto connection = _connection;
  if (!connection || connection->failed) return;
  const auto now = _options.Clock();
  std::string reason;
  _calls.ForEach([&](const RpcCallInfo& call) {
    const auto age = now - call.Time;
    if (age <= CallTimeout) return true;
    // A long call still in its time holds back the check of those behind it.
    const auto limit = call.MethodName == "Register" ? RegisterCallTimeout : LongGetCallTimeout;
    if (IsLongCall(call.MethodName) && age < limit) return false;
    reason = "RPC call timeout: " + call.MethodName;
    return false;
  });
  if (reason.empty()) return;
  // Dropped before the report, so listeners see no pending calls. `reason` is a string of its own
  // and outlives the call it names.
  _calls.Clear();
  OnErrorInternal(*connection, reason);
}

void RpcClient2::WaitingCalls::Add(RpcCallInfo call) {
  // _used also counts answered places that still wait behind an older call, so the ring can grow
  // while few calls wait. Sizes run 16, 32, 64, as the mask in Slot needs a power of two. With
  // size 16, _head 14 and _used 5, the places are 14, 15, 0, 1, 2.
  if (_used == _ring.size()) {
    // Full: twice the room, the calls moved to its front in the order of their ids.
    std::vector<std::optional<RpcCallInfo>> grown(std::max<std::size_t>(16, _ring.size() * 2));
    for (std::size_t i = 0; i < _used; ++i) grown[i] = std::move(Slot(i));
    _ring = std::move(grown);
    _head = 0;
  }
  Slot(_used).emplace(std::move(call));
  ++_used;
  ++_waiting;
}

std::optional<RpcClient2::RpcCallInfo> RpcClient2::WaitingCalls::Take(std::int32_t id) {
  // Ids below _first are answered or dropped, and those from NextId() on are not handed out yet;
  // past this test the offset is below _used.
  if (id < _first || id >= NextId()) return std::nullopt;
  auto& slot = Slot(static_cast<std::size_t>(id - _first));
  if (!slot) return std::nullopt;
  std::optional<RpcCallInfo> call = std::move(slot);
  // Moving from an optional leaves it engaged, so only the reset marks the place as answered.
  slot.reset();
  --_waiting;
  // The oldest calls answered leave the queue; one answered out of order waits, empty, for those before it.
  while (_used > 0 && !Slot(0)) {
    _head = (_head + 1) & (_ring.size() - 1);
    --_used;
    ++_first;
  }
  return call;
}

void RpcClient2::WaitingCalls::Clear() {
  for (std::size_t i = 0; i < _used; ++i) Slot(i).reset();
  // Must come before _used is zeroed, since NextId() is _first plus _used. Late replies to dropped
  // calls then fall below _first and match nothing.
  _first = NextId();
  _head = 0;
  _used = 0;
  _waiting = 0;
}

// Only for a new connection: on a running one, a late reply to an old call could match a new call
// with the same id.
void RpcClient2::WaitingCalls::Restart() {
  Clear();
  _first = 0;
}

void RpcClient2::OnErrorInternal(Connection& connection, const std::string& reason) {
  if (connection.failed) return;
  // Set before any listener runs, so a failure raised from inside one is not reported again.
  connection.failed = true;
  try {
    _onError.Fire(reason);
    _connected = false;
    _onClosed.Fire(true);
    _onStateChanged.Fire(false);
    Log::Error("Error connecting to " + _address + " failed because " + reason);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

void RpcClient2::LogRecord(std::int64_t id, std::string_view key, const ProtocolValue& record, PacketLogIO io) const {
  // The log value only refers to `record`, so it is valid for the length of Push and no longer.
  if (_options.Log) _options.Log->Push(id, std::string(key), RecordLogValue(record), io);
}

}  // namespace orbisk
