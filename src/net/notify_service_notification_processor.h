// NotifyServiceNotificationProcessor: turns push frames into typed payloads and hands them to their listeners.
//
// The method table (push name to payload type) comes from the schema's push service; names match exactly, case
// included. A push of an unknown name is dropped without a trace. A payload is read before any listener runs, so a
// payload that does not read throws out of Process to the caller (which ends the connection) and nobody sees it.
// Catch-all listeners run first, then the listeners of the name; each failure is logged and the rest still run.
// Lists are walked from a copy taken when the delivery begins, skipping listeners that ended meanwhile, so a
// listener may subscribe, or end its own screen, while a push is delivered. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/lifetime.h"
#include "net/notify_service_listener.h"
#include "protocol/nullable.h"
#include "protocol/protocol_value.h"

namespace orbisk {

class NotifyServiceNotificationProcessor final : public INotifyServiceListener {
 public:
  using CatchAllListener = std::function<void(std::string_view methodName, const ProtocolValue& payload)>;
  using Listener = std::function<void(const ProtocolValue& payload)>;

  // Every subscription ends at the latest with `lifetime`.
  explicit NotifyServiceNotificationProcessor(const Lifetime& lifetime);
  ~NotifyServiceNotificationProcessor() override;

  // A listener of every known push. ObjectDisposedError when either lifetime has ended.
  NotifyServiceNotificationProcessor& Subscribe(const Lifetime& lifetime, CatchAllListener listener);

  // Delivers one push. `data` absent, or bytes that do not read as the payload type, throw DataError.
  void Process(std::string_view methodName, const NullableBytes& data);

  // The payload type of a push name, or nullptr when the table does not hold it.
  static const std::type_info* PayloadType(std::string_view methodName);

#define ORBISK_NET_PUSH(Name, Payload, Unused) \
  void Subscribe##Name(const Lifetime& lifetime, Callback<Payload> notificationCallback) final;
  ORBISK_PUSH_METHODS(ORBISK_NET_PUSH)
#undef ORBISK_NET_PUSH

  // The listener lists; shared with the removals that the subscriptions' lifetimes hold.
  struct Tables;

 private:
  // A listener of one name; the name is not checked against the table, so an unknown one is simply never called.
  void Subscribe(std::string_view methodName, const Lifetime& lifetime, Listener listener);

  Lifetime _lifetime;
  std::shared_ptr<Tables> _tables;
};

}  // namespace orbisk
