// How ActionServiceClient's request methods are defined. The methods are spread over several sources (one slice of
// the schema's method list each) because each instantiates the task and the reply's reading for its reply type, and
// all of them in one source made it the slowest object of the build.
#pragma once

#include "net/action_service_client.h"
#include "protocol/messages.h"

namespace orbisk {

template <class ReplyType>
ActionServiceClient::ReplyTask<ReplyType> ActionServiceClient::Call(std::string_view methodName,
                                                                    const ProtocolValue& request) {
  auto task = PromiseTask<Ref<ReplyType>>::Create(&_dispatcher);
  Send(methodName, request,
       PendingReply{&typeid(ReplyType), [task](const ProtocolValue& reply) { task->Resolve(reply.As<ReplyType>()); }});
  return task;
}

}  // namespace orbisk

#define ORBISK_NET_REQUEST(Name, Request, ReplyType)                                                 \
  ActionServiceClient::ReplyTask<ReplyType> ActionServiceClient::Name(const Ref<Request>& request) { \
    return Call<ReplyType>(#Name, ProtocolValue::Of(request));                                       \
  }
