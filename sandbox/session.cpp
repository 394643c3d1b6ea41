/*
 * Turns the bytes of one connection into calls and sends back replies and pushes. A frame goes
 * from Received through Dispatch, which may hang up or hold it, to Handle, which invokes the
 * handler, settles the world and only then answers. Held calls enter at Handle later, from
 * RunDueCalls or Release. What goes out passes Emit, where the message id is given and the
 * outgoing faults are applied, and then Write.
 */
#include "sandbox/session.h"

#include <exception>
#include <utility>

#include "core/log.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/player_followers.h"

namespace orbisk::sandbox {

namespace {

// A length-delimited field that claims more bytes than follow: no reader takes it.
const Bytes kDamagedBody = {0x0A, 0x7F};

}  // namespace

Session::Session(SandboxWorld& world, const HandlerTable& handlers, FaultSwitches& faults, Link link)
    : _world(world), _handlers(handlers), _faults(faults), _link(std::move(link)) {}

void Session::Received(ByteView bytes) {
  if (_closed) return;
  _decoder.Append(bytes);
  // Dispatch can close the session, and frames still buffered after that must not be handled.
  while (!_closed) {
    Ref<RpcFrame> frame;
    try {
      frame = _decoder.Next();
    } catch (const std::exception& e) {
      Log::Format(LogType::Warning, "Sandbox: unreadable frame, hanging up: {0}", {e.what()});
      HangUp();
      return;
    }
    // No whole frame is left; the decoder keeps the rest until more bytes arrive.
    if (!frame) return;
    Dispatch(frame);
    ++_framesIn;
  }
}

void Session::HangUp() {
  if (_closed) return;
  // Set before the link is told, so that a call back into HangUp from there returns at once.
  _closed = true;
  _link.HangUp();
}

void Session::Dispatch(const Ref<RpcFrame>& call) {
  if (call->MessageType != RpcMessageType::Call) {
    Log::Format(LogType::Warning, "Sandbox: a client sent a frame of type {0}; ignored",
                {std::to_string(static_cast<int>(call->MessageType))});
    return;
  }
  const std::string& name = call->MethodName;
  // Checked before the delays, so a method under both switches hangs up at once.
  if (_faults.HangUps.contains(name)) {
    Log::Format(LogType::Log, "Sandbox: hanging up on {0}", {name});
    HangUp();
    return;
  }
  if (const auto delay = _faults.Delays.find(name); delay != _faults.Delays.end()) {
    std::optional<DateTime> due;
    // The due time is fixed on arrival: with a wait of 5 seconds, a call that comes at 12:00:00 is
    // due at 12:00:05. Without a wait, `due` stays empty and only Release lets the call go. Calls
    // to other methods are handled meanwhile and may overtake it.
    if (const auto& wait = delay->second) due = _world.Now() + *wait;
    _waiting.push_back({call, due});
    return;
  }
  Handle(*call);
}

void Session::Handle(const RpcFrame& call) {
  // A held call can come up after the connection has ended; it must not change the world then.
  if (_closed) return;
  Outbox pushes;
  auto reply = Invoke(call, pushes);
  try {
    // The work is kept before the reply leaves, so the client isn't told of a success that is then
    // undone. On failure the caller's own pushes go too, as they describe changes that no longer
    // exist.
    _world.Settle();
  } catch (const std::exception& e) {
    Log::Format(LogType::Error, "Sandbox: {0} cannot be kept and is undone: {1}", {call.MethodName.Value(), e.what()});
    reply = _handlers.Refusal(call.MethodName.Value(), ErrorMessageId::InternalServerError);
    pushes = {};
  }
  SendPushes(pushes.Take());
  Emit(RpcMessageType::Response, call.CallId, call.MethodName, std::move(reply));
  if (!_snapshotSent && call.MethodName.Value() == "GetFullState") {
    // Set before the held pushes are sent, or SendPushes would hold them again. Pushes made by
    // GetFullState itself are held a few lines above and leave here, right after its reply.
    _snapshotSent = true;
    SendPushes(std::exchange(_heldPushes, {}));
  }
}

Bytes Session::Invoke(const RpcFrame& call, Outbox& pushes) {
  const std::string& name = call.MethodName;
  // A switched refusal comes before the lookup, so the handler doesn't run and nothing changes.
  if (const auto refusal = _faults.Refusals.find(name); refusal != _faults.Refusals.end())
    return _handlers.Refusal(name, refusal->second);
  const auto* handler = _handlers.Find(name);
  if (!handler) {
    Log::Format(LogType::Warning, "Sandbox: no handler for {0}", {name});
    return _handlers.Knows(name) ? _handlers.Refusal(name, ErrorMessageId::NotSupportedMethod) : Bytes{};
  }
  // Pushes gather apart and join `pushes` only after handler and followers have both succeeded; a
  // failure in either leaves none behind.
  Outbox made;
  try {
    CallContext context(_world, _signedIn, made);
    auto reply = (*handler)(context, call.Data.Value());
    if (context.SignedIn()) FollowPlayer(_world, context.CurrentPlayer(), made);
    for (auto& push : made.Take()) pushes.Add(push.Name, std::move(push.Data));
    return reply;
  } catch (const std::exception& e) {
    Log::Format(LogType::Warning, "Sandbox: {0} failed: {1}", {name, e.what()});
    // What the handler changed before it failed is not kept, nor left half-done in memory.
    _world.Discard();
    return _handlers.Refusal(name, ErrorMessageId::InternalServerError);
  }
}

void Session::SendPushes(std::vector<OutgoingPush> pushes) {
  if (!_snapshotSent) {
    _heldPushes.insert(_heldPushes.end(), std::make_move_iterator(pushes.begin()),
                       std::make_move_iterator(pushes.end()));
    return;
  }
  // Call id 0, as a push answers no call.
  for (auto& push : pushes) Emit(RpcMessageType::Notification, 0, push.Name, std::move(push.Data));
}

void Session::Emit(RpcMessageType type, std::int32_t callId, const std::string& name, Bytes data) {
  if (_closed) return;
  RpcFrame frame;
  frame.MessageType = type;
  frame.CallId = callId;
  frame.MethodName = name;
  frame.Data = std::move(data);  // present even when empty: the client refuses a reply without a body
  // Numbered before any swap, so swapped frames arrive out of order: 7 is held, 8 is written, then
  // 7 follows.
  frame.MessageId = _nextMessageId++;
  // The switch clears itself on use and so damages a single frame.
  if (std::exchange(_faults.CorruptNext, false)) frame.Data = kDamagedBody;
  if (_faults.Hostile && type != RpcMessageType::Call) frame.Data = _faults.Hostile->Rewrite(frame.Data.Value(), name);
  // Looked at before SwapNextTwo, so a switch set again while a frame is held stays on for the
  // next pair. A held frame leaves only when another one is emitted.
  if (_swapped) {
    Write(frame);
    // The held frame was checked above, and writing the other one leaves it alone.
    Write(*std::exchange(_swapped, std::nullopt));  // NOLINT(bugprone-unchecked-optional-access)
  } else if (std::exchange(_faults.SwapNextTwo, false)) {
    _swapped = std::move(frame);
  } else {
    Write(frame);
  }
}

void Session::Write(const RpcFrame& frame) {
  Bytes out;
  AppendFrame(out, frame);
  ++_framesOut;
  _link.Write(std::move(out));
}

// Due calls are taken out of the list before the first is handled, so none can run twice. They run
// in order of arrival, not of due time: if A waits 5 seconds and B, sent after it, 1 second, and
// both are due by now, A goes first.
void Session::RunDueCalls() {
  const auto now = _world.Now();
  std::vector<Ref<RpcFrame>> due;
  std::erase_if(_waiting, [&](const Waiting& waiting) {
    if (!waiting.Due || *waiting.Due > now) return false;
    due.push_back(waiting.Call);
    return true;
  });
  for (const auto& call : due) Handle(*call);
}

// Also frees calls whose due time hasn't come. They go straight to Handle, since Dispatch would
// hold them again while the delay is still set.
void Session::Release(const std::string& method) {
  std::vector<Ref<RpcFrame>> released;
  std::erase_if(_waiting, [&](const Waiting& waiting) {
    if (waiting.Call->MethodName.Value() != method) return false;
    released.push_back(waiting.Call);
    return true;
  });
  for (const auto& call : released) Handle(*call);
}

void Session::Deliver(std::vector<OutgoingPush> pushes) {
  // Pushes before sign-in are dropped, not held; holding starts only once there is an account.
  if (_closed || !_signedIn) return;
  SendPushes(std::move(pushes));
}

std::optional<std::int64_t> Session::AccountId() const {
  if (!_signedIn) return std::nullopt;
  return _signedIn->Id;
}

}  // namespace orbisk::sandbox
