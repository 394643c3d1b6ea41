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
#include <typeinfo>
#include <unordered_map>

#include "core/lifetime.h"
#include "net/notify_service_listener.h"
#include "protocol/nullable.h"
#include "protocol/protocol_value.h"

namespace orbisk {

// The three steps of a push listener: a listener of one name, the reading of a payload, and the calling of the
// listeners.
class ListenerBase {
 public:
  using Listener = std::function<void(const ProtocolValue& payload)>;

  virtual ~ListenerBase() = default;

 protected:
  ListenerBase() = default;
  ListenerBase(const ListenerBase&) = delete;
  ListenerBase& operator=(const ListenerBase&) = delete;

  // A listener of one name; the name is not checked against the table, so an unknown one is simply never called.
  virtual void Subscribe(std::string_view methodName, const Lifetime& lifetime, Listener actionDelegate) = 0;
  // The payload bytes read as `messageType`; absent bytes, or bytes that do not read, throw DataError.
  virtual ProtocolValue Deserialize(const std::type_info& messageType, const NullableBytes& data) = 0;
  // The catch-all listeners, then the listeners of the name.
  virtual void Call(std::string_view methodName, const ProtocolValue& data) = 0;
};

// The typed subscriptions and the delivery of a push by its name, over the method table.
class NotifyServiceNotificationProcessor : public ListenerBase, public INotifyServiceListener {
 public:
  // Delivers one push. `data` absent, or bytes that do not read as the payload type, throw DataError.
  void Process(std::string_view methodName, const NullableBytes& data);

  // The payload type of a push name, or nullptr when the table does not hold it.
  static const std::type_info* PayloadType(std::string_view methodName);

#define ORBISK_NET_PUSH(Name, Payload, Unused) \
  void Subscribe##Name(const Lifetime& lifetime, Callback<Payload> notificationCallback) final;
  ORBISK_PUSH_METHODS(ORBISK_NET_PUSH)
#undef ORBISK_NET_PUSH

 protected:
  NotifyServiceNotificationProcessor();

 private:
  using MethodTable = std::unordered_map<std::string_view, const std::type_info*>;
  // Every push of the schema's push service under its name.
  static MethodTable CreateMethodTable();
  static const MethodTable& Methods();

  const MethodTable& _methods;
};

// The client's push dispatcher: the listener lists, every subscription ending at the latest with the owner.
class NotifyServiceNotificationProcessorImpl final : public NotifyServiceNotificationProcessor {
 public:
  using CatchAllListener = std::function<void(std::string_view methodName, const ProtocolValue& payload)>;

  // Every subscription ends at the latest with `lifetime`.
  explicit NotifyServiceNotificationProcessorImpl(const Lifetime& lifetime);
  ~NotifyServiceNotificationProcessorImpl() override;

  // A listener of every known push. ObjectDisposedError when either lifetime has ended.
  NotifyServiceNotificationProcessorImpl& Subscribe(const Lifetime& lifetime, CatchAllListener actionDelegate);

  // The listener lists; shared with the removals that the subscriptions' lifetimes hold.
  struct Tables;

 protected:
  void Subscribe(std::string_view methodName, const Lifetime& lifetime, Listener actionDelegate) override;
  ProtocolValue Deserialize(const std::type_info& messageType, const NullableBytes& data) override;
  void Call(std::string_view methodName, const ProtocolValue& data) override;

 private:
  Lifetime _lifetime;
  std::shared_ptr<Tables> _tables;
};

}  // namespace orbisk
