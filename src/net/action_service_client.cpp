#include "net/action_service_client.h"

#include "protocol/messages.h"

namespace orbisk {

template <class ReplyType, class Request>
ActionServiceClient::ReplyTask<ReplyType> ActionServiceClient::Call(std::string_view methodName,
                                                                    const Ref<Request>& request) {
  auto task = PromiseTask<Ref<ReplyType>>::Create(&_dispatcher);
  Send(methodName, ProtocolValue::Of(request),
       PendingReply{&typeid(ReplyType), [task](const ProtocolValue& reply) { task->Resolve(reply.As<ReplyType>()); }});
  return task;
}

#define ORBISK_NET_REQUEST(Name, Request, ReplyType)                                                 \
  ActionServiceClient::ReplyTask<ReplyType> ActionServiceClient::Name(const Ref<Request>& request) { \
    return Call<ReplyType>(#Name, request);                                                          \
  }
ORBISK_RPC_METHODS(ORBISK_NET_REQUEST)
#undef ORBISK_NET_REQUEST

}  // namespace orbisk
