/*
 * Reads a push's payload as the type its name has in a table built from the schema macro, then
 * hands it to the catch-all and the named listeners. Subscribing puts a shared entry into a list
 * and ties its removal to the intersection of the owner's and the subscriber's lifetimes. Entries
 * carry an active flag, because a delivery walks a copy of the list that may still hold one
 * already removed. The typed Subscribe methods are generated wrappers over the untyped named one.
 */
#include "net/notify_service_notification_processor.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk {

namespace {

// Shared by the list, the copies being walked and the removal action, so all of them see when
// active is cleared.
template <class F>
struct Entry {
  F call;
  bool active = true;
};

template <class F>
using List = std::vector<std::shared_ptr<Entry<F>>>;

template <class F, class... Args>
void CallAll(const List<F>& list, const Args&... args) {
  // A copy: a handler may subscribe or end a subscription while the others run, and `list` changes under it.
  const auto copy = list;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& entry : copy) {
    if (!entry->active) continue;
    try {
      entry->call(args...);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

}  // namespace

struct NotifyServiceNotificationProcessorImpl::Tables {
  List<CatchAllListener> calls;
  // A name's list, once made, stays.
  std::unordered_map<std::string, List<Listener>> callsTable;
};

namespace {

// Adds `call` to the list that `locate` finds until the intersection of both lifetimes ends.
template <class F, class Locate>
void Attach(const Lifetime& owner, const Lifetime& lifetime,
            const std::shared_ptr<NotifyServiceNotificationProcessorImpl::Tables>& tables, Locate locate, F call) {
  // Created before the entry is listed, so a throw here leaves the lists as they were.
  auto intersection = Lifetimes::CreateIntersection({owner, lifetime});
  auto entry = std::make_shared<Entry<F>>(Entry<F>{std::move(call)});
  locate(*tables).push_back(entry);
  // Weak, so a long subscriber lifetime does not keep the tables alive; once they are gone the
  // removal only clears the flag.
  std::weak_ptr<NotifyServiceNotificationProcessorImpl::Tables> weak = tables;
  intersection.Lifetime().AddAction([weak, locate, entry] {
    // Cleared for deliveries in progress, which hold their own copy of the list. The erase
    // compares pointers, so a callback subscribed twice has two entries and each ends alone.
    entry->active = false;
    if (auto alive = weak.lock()) std::erase(locate(*alive), entry);
  });
}

}  // namespace

// ---- NotifyServiceNotificationProcessor

NotifyServiceNotificationProcessor::MethodTable NotifyServiceNotificationProcessor::CreateMethodTable() {
  MethodTable table;
#define ORBISK_NET_PUSH(Name, Payload, Unused) table[#Name] = &typeid(Payload);
  ORBISK_PUSH_METHODS(ORBISK_NET_PUSH)
#undef ORBISK_NET_PUSH
  return table;
}

// Built once: every dispatcher reads the same table.
const NotifyServiceNotificationProcessor::MethodTable& NotifyServiceNotificationProcessor::Methods() {
  static const MethodTable table = CreateMethodTable();
  return table;
}

NotifyServiceNotificationProcessor::NotifyServiceNotificationProcessor() : _methods(Methods()) {}

const std::type_info* NotifyServiceNotificationProcessor::PayloadType(std::string_view methodName) {
  const auto& table = Methods();
  const auto found = table.find(methodName);
  return found == table.end() ? nullptr : found->second;
}

void NotifyServiceNotificationProcessor::Process(std::string_view methodName, const NullableBytes& data) {
  const auto found = _methods.find(methodName);
  // An unknown name returns before the data is looked at, so it does not throw even when the data
  // is absent.
  if (found == _methods.end()) return;
  // Read before any listener runs, also when nobody listens to the name.
  const auto payload = Deserialize(*found->second, data);
  Call(methodName, payload);
}

// ---- NotifyServiceNotificationProcessorImpl

NotifyServiceNotificationProcessorImpl::NotifyServiceNotificationProcessorImpl(const Lifetime& lifetime)
    : _lifetime(lifetime), _tables(std::make_shared<Tables>()) {
  if (lifetime.IsEmpty()) throw ArgumentNullError("lifetime");
}

NotifyServiceNotificationProcessorImpl::~NotifyServiceNotificationProcessorImpl() = default;

NotifyServiceNotificationProcessorImpl& NotifyServiceNotificationProcessorImpl::Subscribe(
    const Lifetime& lifetime, CatchAllListener actionDelegate) {
  // An empty function would otherwise fail only on delivery, as a std::bad_function_call logged
  // for each push.
  if (!actionDelegate) throw ArgumentNullError("actionDelegate");
  Attach(
      _lifetime, lifetime, _tables, [](Tables& t) -> List<CatchAllListener>& { return t.calls; },
      std::move(actionDelegate));
  return *this;
}

void NotifyServiceNotificationProcessorImpl::Subscribe(std::string_view methodName, const Lifetime& lifetime,
                                                       Listener actionDelegate) {
  // The name is copied because the removal runs this lookup again later, when the caller's view
  // may no longer be valid.
  Attach(
      _lifetime, lifetime, _tables,
      [name = std::string(methodName)](Tables& t) -> List<Listener>& { return t.callsTable[name]; },
      std::move(actionDelegate));
}

ProtocolValue NotifyServiceNotificationProcessorImpl::Deserialize(const std::type_info& messageType,
                                                                  const NullableBytes& data) {
  // Present data of zero bytes passes this check and goes to the serializer.
  if (!data.HasValue()) throw DataError("A push carries no data");
  return OurSerializer::Deserialize(messageType, data.Value());
}

void NotifyServiceNotificationProcessorImpl::Call(std::string_view methodName, const ProtocolValue& data) {
  // The tables stay while a listener ends the dispatcher's owner.
  const auto tables = _tables;
  CallAll(tables->calls, methodName, data);
  // Looked up after the catch-alls have run, so a named listener that one of them adds gets this
  // push too. Using find makes no list for a name without listeners.
  const auto found = tables->callsTable.find(std::string(methodName));
  if (found != tables->callsTable.end()) CallAll(found->second, data);
}

// For a push TimerFinished with payload TimerId this gives SubscribeTimerFinished, listening under
// "TimerFinished". As<Payload> fits because the method table takes its types from the same macro
// list.
#define ORBISK_NET_PUSH(Name, Payload, Unused)                                                              \
  void NotifyServiceNotificationProcessor::Subscribe##Name(const Lifetime& lifetime,                        \
                                                           Callback<Payload> notificationCallback) {        \
    if (!notificationCallback) throw ArgumentNullError("notificationCallback");                             \
    Subscribe(#Name, lifetime, [callback = std::move(notificationCallback)](const ProtocolValue& payload) { \
      callback(payload.As<Payload>());                                                                      \
    });                                                                                                     \
  }
ORBISK_PUSH_METHODS(ORBISK_NET_PUSH)
#undef ORBISK_NET_PUSH

}  // namespace orbisk
