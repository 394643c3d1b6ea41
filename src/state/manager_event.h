// ManagerEvent: the one listener list of the client managers.
//
//   ManagerEvent<Ref<HeroInfo>> _heroChanged{lifetime, "Exception while firing event ClientHeroManager->HeroChange:
//   {0}"}; void ListenHeroChange(const Lifetime& lifetime, Handler handler) { _heroChanged.Subscribe(lifetime,
//   handler); }
//
// A registration lasts as long as both the manager's lifetime and the caller's (or the caller's alone, for the few
// managers that register so). Firing walks a copy of the list taken when it starts: a handler may register or end
// registrations while it runs; one added takes part from the next firing, one whose lifetime ended earlier in the
// same firing is skipped. How a failing handler is treated is the event's own: logged with its message and the next
// one runs (the common form), logged as a plain exception, or not caught at all. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/catch.h"
#include "core/errors.h"
#include "core/lifetime.h"
#include "core/log.h"

namespace orbisk {

enum class FireGuard {
  Message,    // each handler through Catch with the event's message
  Exception,  // each handler guarded, the failure logged as an exception
  None,       // no guard: a failure ends the firing and reaches the caller
};

enum class FireOrder { OldestFirst, NewestFirst };

enum class RegistrationScope {
  Intersection,  // the manager's lifetime and the caller's
  Caller,        // the caller's alone
};

struct ManagerEventOptions {
  FireGuard Guard = FireGuard::Message;
  FireOrder Order = FireOrder::OldestFirst;
  RegistrationScope Scope = RegistrationScope::Intersection;
};

template <class... Args>
class ManagerEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  // `message` is the event's text for Catch; its {0} is the failure.
  ManagerEvent(const Lifetime& owner, std::string message, ManagerEventOptions options = {})
      : _owner(owner), _message(std::move(message)), _options(options), _entries(std::make_shared<Entries>()) {}

  ManagerEvent(const ManagerEvent&) = delete;
  ManagerEvent& operator=(const ManagerEvent&) = delete;

  // ObjectDisposedError when either lifetime has already ended; ArgumentError when either is missing.
  void Subscribe(const Lifetime& lifetime, Handler handler) {
    if (lifetime.IsEmpty() || _owner.IsEmpty()) throw ArgumentError("All of the lifetimes must be non-Null.");
    Lifetime scope = lifetime;
    if (_options.Scope == RegistrationScope::Intersection) {
      scope = Lifetimes::CreateIntersection({_owner, lifetime}).Lifetime();
    }
    auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
    std::weak_ptr<Entries> list = _entries;
    scope.AddBracket([&] { _entries->push_back(entry); },
                     [list, entry] {
                       entry->Alive = false;
                       if (auto entries = list.lock()) std::erase(*entries, entry);
                     });
  }

  void Fire(const Args&... args) const {
    Entries snapshot = *_entries;
    auto call = [&](const std::shared_ptr<Entry>& entry) {
      if (!entry->Alive) return;
      switch (_options.Guard) {
        case FireGuard::Message: Catch::Error([&] { entry->Call(args...); }, _message); break;
        case FireGuard::Exception: try { entry->Call(args...);
          } catch (...) {
            Log::Exception(std::current_exception());
          }
          break;
        case FireGuard::None: entry->Call(args...); break;
      }
    };
    if (_options.Order == FireOrder::OldestFirst) {
      for (const auto& entry : snapshot) call(entry);
    } else {
      for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) call(*it);
    }
  }

  bool IsEmpty() const noexcept { return _entries->empty(); }
  std::size_t Count() const noexcept { return _entries->size(); }

 private:
  struct Entry {
    Handler Call;
    bool Alive;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  Lifetime _owner;
  std::string _message;
  ManagerEventOptions _options;
  // Shared with the removals that the registrations' lifetimes hold, which may outlive the manager.
  std::shared_ptr<Entries> _entries;
};

}  // namespace orbisk
