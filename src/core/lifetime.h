// Lifetimes: the one ownership mechanism of the client.
//
// A Lifetime is a scope that ends exactly once. What must happen when it ends (unsubscribe, release, close) is
// registered on it, and nested scopes hang on their parent: ending a lifetime ends every nested one and runs every
// action, newest first. Holding a Lifetime lets you add to it; only its LifetimeDefinition can end it.
//
// Both are cheap, shared handles. Dropping the last LifetimeDefinition does not end the lifetime: its parent or an
// explicit Terminate does. A nested definition that ends first takes its entry out of the parent, so long-lived
// lifetimes do not grow with their short-lived children.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace orbisk {

class LifetimeDefinition;

// The state word of a lifetime.
enum class LifetimeFlags : std::uint32_t {
  None = 0,
  IsEternal = 1,     // never ends; added actions and nested definitions are ignored
  IsTerminated = 2,  // has ended; set once and never cleared
};

namespace detail {
struct LifetimeState;
}

class Lifetime {
 public:
  using Action = std::function<void()>;

  // An empty handle; using it throws NullReferenceError. Every real lifetime comes from a definition or Eternal().
  Lifetime() = default;

  // The shared lifetime that never ends; what is added to it is dropped, brackets only open.
  static const Lifetime& Eternal();

  bool IsTerminated() const;
  bool IsEternal() const;
  bool IsEmpty() const noexcept { return !_state; }

  // Registers an action to run when the lifetime ends. Fails with ObjectDisposedError once it has ended.
  const Lifetime& AddAction(Action action) const;
  // Runs `opening` now and registers `closing`.
  const Lifetime& AddBracket(const Action& opening, Action closing) const;

  friend bool Same(const Lifetime& a, const Lifetime& b) noexcept { return a._state == b._state; }

 private:
  friend class LifetimeDefinition;
  friend struct Lifetimes;
  explicit Lifetime(std::shared_ptr<detail::LifetimeState> state) : _state(std::move(state)) {}
  detail::LifetimeState& State() const;
  // Makes `defNested` end with this lifetime, and takes its entry out again if it ends first. A nested lifetime that
  // has ended already, or one that this ended lifetime ends at once, is an ObjectDisposedError unless
  // `isPossiblyAlreadyTerminated`.
  void AttachNested(const LifetimeDefinition& defNested, bool isPossiblyAlreadyTerminated) const;

  std::shared_ptr<detail::LifetimeState> _state;
};

class LifetimeDefinition {
 public:
  // A definition with its own unattached lifetime; use Lifetimes::Define to nest one.
  LifetimeDefinition() = delete;

  // A second never-ending lifetime, distinct from Lifetime::Eternal(); terminating it does nothing.
  static const LifetimeDefinition& Eternal();

  const orbisk::Lifetime& Lifetime() const noexcept { return _lifetime; }
  bool IsTerminated() const { return _lifetime.IsTerminated(); }
  // Ends the lifetime: runs its actions newest first, logging any that fail. Never throws; a second call does nothing.
  void Terminate() const;

 private:
  friend struct Lifetimes;
  // `flags` may hold only IsEternal; anything else throws ArgumentOutOfRangeError. The id is not kept.
  LifetimeDefinition(std::string_view id, LifetimeFlags flags);

  orbisk::Lifetime _lifetime;
};

struct Lifetimes {
  static constexpr std::string_view AnonymousLifetimeId = "Anonymous";

  // A definition nested in `parent`: it ends when the parent ends, or earlier by its own Terminate. Under an ended
  // parent it comes back already ended. The id is checked and not kept.
  static LifetimeDefinition Define(const Lifetime& parent, std::string_view id = {});
  // A definition that ends as soon as any of the inputs ends. Eternal inputs are skipped. An input that has already
  // ended fails the call with ObjectDisposedError.
  static LifetimeDefinition CreateIntersection(std::span<const Lifetime> lifetimes);
  static LifetimeDefinition CreateIntersection(std::initializer_list<Lifetime> lifetimes) {
    return CreateIntersection(std::span<const Lifetime>(lifetimes.begin(), lifetimes.size()));
  }
};

struct EternalLifetime {
  static const Lifetime& Instance() { return Lifetime::Eternal(); }
};

struct LifetimeUtls {
  // Adds `item` to `collection` now and removes it (the first equal one) when the lifetime ends.
  template <class Collection, class Item>
  static void Add(Collection& collection, const Lifetime& lifetime, Item item) {
    lifetime.AddBracket([&collection, item] { collection.push_back(item); },
                        [&collection, item] {
                          for (auto it = collection.begin(); it != collection.end(); ++it) {
                            if (*it == item) {
                              collection.erase(it);
                              return;
                            }
                          }
                        });
  }
};

}  // namespace orbisk
