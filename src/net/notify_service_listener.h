// INotifyServiceListener: a typed subscription for every push of the schema's push service, named Subscribe followed
// by the push name:
//
//   rpc.Notifications().SubscribeTimerFinished(showing, [this](const Ref<TimerId>& timer) { ... });
//
// A subscription lasts until its lifetime ends (or the dispatcher's owner does); there is no other way to leave.
// Listeners of one push run in the order in which they subscribed, on the main thread.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/forward.h"
#include "protocol/services.h"

namespace orbisk {

class INotifyServiceListener {
 public:
  template <class Payload>
  using Callback = std::function<void(const Ref<Payload>& payload)>;

  virtual ~INotifyServiceListener() = default;

#define ORBISK_NET_PUSH(Name, Payload, Unused) \
  virtual void Subscribe##Name(const Lifetime& lifetime, Callback<Payload> notificationCallback) = 0;
  ORBISK_PUSH_METHODS(ORBISK_NET_PUSH)
#undef ORBISK_NET_PUSH
};

}  // namespace orbisk
