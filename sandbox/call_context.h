// CallContext: what a handler gets besides its request: the world, the player signed in on this connection, the
// clock, and the outbox of pushes that leave with the reply (timer pushes first, then the others, then the reply).
#pragma once

#include <optional>

#include "core/errors.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {

// The plain answer to a request: done, or refused with the error (none when done).
inline BoolAck Ack(bool result, ErrorMessageId error = {}) {
  BoolAck ack;
  ack.Result = result;
  if (!result) ack.ErrorMessageId = error;
  return ack;
}

class CallContext {
 public:
  CallContext(SandboxWorld& world, std::optional<Account>& signedIn, Outbox& outbox)
      : _world(world), _signedIn(signedIn), _outbox(outbox) {}

  SandboxWorld& World() noexcept { return _world; }
  DateTime Now() const { return _world.Now(); }
  Outbox& Pushes() noexcept { return _outbox; }
  template <class Method, class Payload>
  void Push(const Payload& payload) {
    _outbox.Push<Method>(payload);
  }

  bool SignedIn() const noexcept { return _signedIn.has_value(); }
  void SignIn(const Account& account) { _signedIn = account; }
  // The signed-in account; InvalidOperationError before a login on this connection.
  const Account& SignedInAccount() const {
    if (!_signedIn) throw InvalidOperationError("Not logged in");
    return *_signedIn;
  }
  // The signed-in player; InvalidOperationError before a login on this connection.
  sandbox::Player& CurrentPlayer() {
    if (!_signedIn) throw InvalidOperationError("Not logged in");
    return _world.PlayerOf(*_signedIn);
  }

 private:
  SandboxWorld& _world;
  std::optional<Account>& _signedIn;
  Outbox& _outbox;
};

}  // namespace orbisk::sandbox
