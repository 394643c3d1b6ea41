#include "core/lifetime.h"

#include <algorithm>
#include <string>

#include "core/empty_action.h"
#include "core/errors.h"
#include "core/log.h"

namespace orbisk {
namespace detail {

struct LifetimeState {
  struct Item {
    uint64_t id;
    Lifetime::Action action;
  };

  explicit LifetimeState(bool eternal) : eternal(eternal) {}

  const bool eternal;
  std::atomic<bool> terminated{false};
  std::mutex mutex;
  // In the order added, so by rising id. An entry taken out keeps its slot with an empty action until the list is
  // compacted.
  std::vector<Item> items;
  std::size_t emptied = 0;
  uint64_t nextId = 1;

  // Appends under the caller's lock; returns the entry's id.
  uint64_t AppendLocked(Lifetime::Action action) {
    uint64_t id = nextId++;
    items.push_back({id, std::move(action)});
    return id;
  }
  // Takes out the entry with `id`. A long-lived lifetime holds thousands of children that end in any order, so the
  // entry is found by halving and its slot emptied in place; the list drops the empty slots once they are half of
  // it, which keeps each removal's share of that work constant.
  void RemoveLocked(uint64_t id) {
    const auto it = std::ranges::lower_bound(items, id, {}, &Item::id);
    if (it == items.end() || it->id != id || !it->action) return;
    it->action = nullptr;
    if (++emptied * 2 < items.size()) return;
    std::erase_if(items, [](const Item& item) { return !item.action; });
    emptied = 0;
  }
};

}  // namespace detail

namespace {

constexpr const char* kLifetimeClass = "orbisk::Lifetime";

[[noreturn]] void ReportTerminatedLifetime(std::string_view relation) {
  std::string word = relation.empty() ? std::string() : std::string(relation) + " ";
  throw ObjectDisposedError("Lifetime", "The " + word + " lifetime has already been terminated.");
}

void TerminateState(detail::LifetimeState& state) {
  if (state.eternal) return;
  try {
    std::vector<detail::LifetimeState::Item> items;
    {
      std::lock_guard lock(state.mutex);
      items.swap(state.items);
      state.emptied = 0;
      state.terminated.store(true, std::memory_order_release);
      std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->action) continue;
      try {
        it->action();
      } catch (...) {
        Log::Format(LogType::Error, "Error [{0}]: Exception in lifetime termination action, exception: {1}",
                    {kLifetimeClass, DescribeException(std::current_exception())});
      }
    }
  } catch (...) {
    Log::Format(LogType::Error, "Error [{0}]: Exception while terminating lifetime, exception: {1}",
                {kLifetimeClass, DescribeException(std::current_exception())});
  }
}

}  // namespace

// ---- Lifetime

const Lifetime& Lifetime::Eternal() {
  static const Lifetime eternal(std::make_shared<detail::LifetimeState>(true));
  return eternal;
}

detail::LifetimeState& Lifetime::State() const {
  if (!_state) throw NullReferenceError("Use of an empty Lifetime");
  return *_state;
}

bool Lifetime::IsTerminated() const { return State().terminated.load(std::memory_order_acquire); }
bool Lifetime::IsEternal() const { return State().eternal; }

const Lifetime& Lifetime::AddAction(Action action) const {
  if (!action) throw ArgumentNullError("action");
  auto& state = State();
  if (state.eternal) return *this;
  {
    std::lock_guard lock(state.mutex);
    if (!state.terminated.load(std::memory_order_acquire)) {
      // The shared no-op is never stored: a lifetime that many pass it to must not grow with it.
      if (!EmptyAction::IsEmptyAction(action)) state.AppendLocked(std::move(action));
      return *this;
    }
  }
  ReportTerminatedLifetime({});
}

const Lifetime& Lifetime::AddBracket(const Action& opening, Action closing) const {
  if (!opening) throw ArgumentNullError("opening");
  if (!closing) throw ArgumentNullError("closing");
  if (IsTerminated()) ReportTerminatedLifetime({});
  if (!EmptyAction::IsEmptyAction(opening)) opening();
  return AddAction(std::move(closing));
}

// ---- LifetimeDefinition

LifetimeDefinition::LifetimeDefinition(bool eternal) : _lifetime(std::make_shared<detail::LifetimeState>(eternal)) {}

const LifetimeDefinition& LifetimeDefinition::Eternal() {
  static const LifetimeDefinition eternal(true);
  return eternal;
}

void LifetimeDefinition::Terminate() const { TerminateState(_lifetime.State()); }

// Makes this definition end with `parent`, and takes its entry out of the parent if it ends first. The nested lock is
// always taken before the parent's; no path takes them the other way round.
void LifetimeDefinition::AttachTo(const orbisk::Lifetime& parent, bool possiblyAlreadyTerminated) const {
  auto& parentState = parent.State();
  auto& nested = _lifetime.State();
  if (parentState.eternal || nested.eternal) return;

  bool terminateNow = false;
  {
    std::lock_guard nestedLock(nested.mutex);
    if (nested.terminated.load(std::memory_order_acquire)) {
      if (!possiblyAlreadyTerminated) ReportTerminatedLifetime("nested");
      return;
    }
    uint64_t entry = 0;
    {
      std::lock_guard parentLock(parentState.mutex);
      if (parentState.terminated.load(std::memory_order_acquire)) {
        terminateNow = true;
      } else {
        // The parent holds the nested state strongly; the nested one holds the parent weakly, so two lifetimes that
        // are dropped without ending do not keep each other.
        std::shared_ptr<detail::LifetimeState> child = _lifetime._state;
        entry = parentState.AppendLocked([child] { TerminateState(*child); });
      }
    }
    std::weak_ptr<detail::LifetimeState> weakParent = parent._state;
    nested.AppendLocked([weakParent, entry] {
      if (entry == 0) return;
      if (auto p = weakParent.lock()) {
        std::lock_guard lock(p->mutex);
        p->RemoveLocked(entry);
      }
    });
  }
  if (terminateNow) {
    Terminate();
    if (!possiblyAlreadyTerminated) ReportTerminatedLifetime({});
  }
}

// ---- Lifetimes

LifetimeDefinition Lifetimes::Define(const Lifetime& parent, std::string_view id) {
  if (parent.IsEmpty()) throw ArgumentNullError("lifetime");
  (void)id;  // Only checked for presence by callers that have one; the definition keeps nothing of it.
  LifetimeDefinition definition(false);
  try {
    definition.AttachTo(parent, true);
  } catch (...) {
    definition.Terminate();
    throw;
  }
  return definition;
}

LifetimeDefinition Lifetimes::CreateIntersection(std::span<const Lifetime> lifetimes) {
  LifetimeDefinition definition(false);
  for (const auto& input : lifetimes) {
    if (input.IsEmpty()) throw ArgumentNullError("lifetimes", "All of the lifetimes must be non-Null.");
    definition.AttachTo(input, false);
  }
  return definition;
}

}  // namespace orbisk
