// ActionServiceClient: every request of the game server as a typed method, made from the schema's request service.
//
// Each method is named by the request's wire name, takes the request record and returns a task of the reply:
//
//   rpc.DeconstructBuilding(cell)->Then(showing, [this](const Ref<BoolAck>& ack) { ... });
//
// The task is bound to the dispatcher given here (the main thread's), so its callbacks run on the main thread, and
// at once when the reply is handled there. A request is never rejected: a refusal is data in the reply, and a
// request whose connection ends stays unresolved. The methods do nothing else than make the task and hand the call
// to Send; an empty request handle sends the empty body.
#pragma once

#include <memory>

#include "core/dispatcher.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "net/client_rpc_base.h"
#include "protocol/forward.h"
#include "protocol/services.h"

namespace orbisk {

class ActionServiceClient : public ClientRpcBase {
 public:
  template <class T>
  using ReplyTask = std::shared_ptr<IPromiseTask<Ref<T>>>;

  explicit ActionServiceClient(IDispatcher& dispatcher) : _dispatcher(dispatcher) {}

#define ORBISK_NET_REQUEST(Name, Request, ReplyType) ReplyTask<ReplyType> Name(const Ref<Request>& request);
  ORBISK_RPC_METHODS(ORBISK_NET_REQUEST)
#undef ORBISK_NET_REQUEST

 protected:
  IDispatcher& Dispatcher() const noexcept { return _dispatcher; }

 private:
  // Typed by the reply only, so that the methods that share a reply type share one instantiation.
  template <class ReplyType>
  ReplyTask<ReplyType> Call(std::string_view methodName, const ProtocolValue& request);

  IDispatcher& _dispatcher;
};

}  // namespace orbisk
