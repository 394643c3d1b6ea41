// Session: one client connection. It reads frames (the zero-length keep-alive is swallowed, never answered), runs
// each call through the fault switches and the handler table, and writes the replies and pushes with message ids
// counted from 0 over both. Every call is answered: by its handler, by its refusal (NotSupportedMethod when it has
// no handler, InternalServerError when the handler fails), or, for a name outside the schema, by an empty reply.
// Nothing is pushed before the snapshot (the reply of GetFullState) has left; pushes wait until then.
//
// A session knows bytes, not sockets: the server feeds it what arrives and gives it the two ways out (write bytes,
// end the connection). It lives on the server's thread and is used there only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "net/frame_codec.h"
#include "sandbox/account_store.h"
#include "sandbox/fault_switches.h"
#include "sandbox/handler_table.h"
#include "sandbox/outbox.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {

class Session {
 public:
  struct Link {
    std::function<void(Bytes bytes)> Write;
    // Ends the connection at once; what is not yet written is dropped.
    std::function<void()> HangUp;
  };

  Session(SandboxWorld& world, const HandlerTable& handlers, FaultSwitches& faults, Link link);

  // Bytes as they arrive, in pieces of any size. Bytes that are no frame end the connection.
  void Received(ByteView bytes);
  void HangUp();
  bool Closed() const noexcept { return _closed; }

  // Handles the delayed calls whose time has come.
  void RunDueCalls();
  // Handles the calls of `method` that wait for release.
  void Release(const std::string& method);
  // Sends pushes to the signed-in player, or keeps them until the snapshot has left.
  void Deliver(std::vector<OutgoingPush> pushes);

  std::optional<std::int64_t> AccountId() const;
  bool SnapshotSent() const noexcept { return _snapshotSent; }
  std::size_t WaitingCalls() const noexcept { return _waiting.size(); }
  // Frames taken in (handled, held or refused) and written out, keep-alives aside.
  std::size_t FramesIn() const noexcept { return _framesIn; }
  std::size_t FramesOut() const noexcept { return _framesOut; }

 private:
  struct Waiting {
    Ref<RpcFrame> Call;
    std::optional<DateTime> Due;  // none: until released
  };

  void Dispatch(const Ref<RpcFrame>& call);
  void Handle(const RpcFrame& call);
  Bytes Invoke(const RpcFrame& call, Outbox& pushes);
  void Emit(RpcMessageType type, std::int32_t callId, const std::string& name, Bytes data);
  void SendPushes(std::vector<OutgoingPush> pushes);
  void Write(const RpcFrame& frame);

  SandboxWorld& _world;
  const HandlerTable& _handlers;
  FaultSwitches& _faults;
  Link _link;
  FrameDecoder _decoder;
  std::optional<Account> _signedIn;
  std::int32_t _nextMessageId = 0;
  std::size_t _framesIn = 0, _framesOut = 0;
  bool _snapshotSent = false;
  bool _closed = false;
  std::vector<OutgoingPush> _heldPushes;
  std::vector<Waiting> _waiting;
  std::optional<RpcFrame> _swapped;
};

}  // namespace orbisk::sandbox
