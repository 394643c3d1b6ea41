#include "core/lifetime.h"

#include <algorithm>
#include <string>

#include "core/empty_action.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/text_format.h"

namespace orbisk {
namespace detail {

struct LifetimeState {
  struct Item {
    uint64_t id;
    Lifetime::Action action;
  };

  explicit LifetimeState(LifetimeFlags flags) : eternal(Has(flags, LifetimeFlags::IsEternal)), flags(Bits(flags)) {}

  static std::uint32_t Bits(LifetimeFlags flags) { return static_cast<std::uint32_t>(flags); }
  static bool Has(LifetimeFlags flags, LifetimeFlags flag) { return (Bits(flags) & Bits(flag)) != 0; }
  bool Terminated() const { return (flags.load(std::memory_order_acquire) & Bits(LifetimeFlags::IsTerminated)) != 0; }
  void MarkTerminated() { flags.fetch_or(Bits(LifetimeFlags::IsTerminated), std::memory_order_release); }

  const bool eternal;  // IsEternal, fixed at construction
  std::atomic<std::uint32_t> flags;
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

// With no relation two blanks stand between "The" and "lifetime".
[[noreturn]] void ReportTerminatedLifetime(std::string_view relation) {
  std::string word = relation.empty() ? std::string() : std::string(relation) + " ";
  throw ObjectDisposedError("Lifetime", Format("The {0} lifetime has already been terminated.", word));
}

void TerminateState(detail::LifetimeState& state) {
  if (state.eternal) return;
  try {
    std::vector<detail::LifetimeState::Item> items;
    {
      std::lock_guard lock(state.mutex);
      items.swap(state.items);
      state.emptied = 0;
      state.MarkTerminated();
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
  static const Lifetime eternal(std::make_shared<detail::LifetimeState>(LifetimeFlags::IsEternal));
  return eternal;
}

detail::LifetimeState& Lifetime::State() const {
  if (!_state) throw NullReferenceError("Use of an empty Lifetime");
  return *_state;
}

bool Lifetime::IsTerminated() const { return State().Terminated(); }
bool Lifetime::IsEternal() const { return State().eternal; }

const Lifetime& Lifetime::AddAction(Action action) const {
  if (!action) throw ArgumentNullError("action");
  auto& state = State();
  if (state.eternal) return *this;
  {
    std::lock_guard lock(state.mutex);
    if (!state.Terminated()) {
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

LifetimeDefinition::LifetimeDefinition(std::string_view id, LifetimeFlags flags) {
  (void)id;  // Kept by nothing; callers name their lifetimes for their own reading.
  if ((detail::LifetimeState::Bits(flags) & ~detail::LifetimeState::Bits(LifetimeFlags::IsEternal)) != 0) {
    throw ArgumentOutOfRangeError("flags", std::to_string(detail::LifetimeState::Bits(flags)),
                                  "The only allowed flag is IsEternal.");
  }
  _lifetime = orbisk::Lifetime(std::make_shared<detail::LifetimeState>(flags));
}

const LifetimeDefinition& LifetimeDefinition::Eternal() {
  static const LifetimeDefinition eternal("Eternal", LifetimeFlags::IsEternal);
  return eternal;
}

void LifetimeDefinition::Terminate() const { TerminateState(_lifetime.State()); }

// The nested lock is always taken before the parent's; no path takes them the other way round.
void Lifetime::AttachNested(const LifetimeDefinition& defNested, bool isPossiblyAlreadyTerminated) const {
  auto& parentState = State();
  auto& nested = defNested.Lifetime().State();
  if (parentState.eternal || nested.eternal) return;
  const bool possiblyAlreadyTerminated = isPossiblyAlreadyTerminated;

  bool terminateNow = false;
  {
    std::lock_guard nestedLock(nested.mutex);
    if (nested.Terminated()) {
      if (!possiblyAlreadyTerminated) ReportTerminatedLifetime("nested");
      return;
    }
    uint64_t entry = 0;
    {
      std::lock_guard parentLock(parentState.mutex);
      if (parentState.Terminated()) {
        terminateNow = true;
      } else {
        // The parent holds the nested state strongly; the nested one holds the parent weakly, so two lifetimes that
        // are dropped without ending do not keep each other.
        std::shared_ptr<detail::LifetimeState> child = defNested.Lifetime()._state;
        entry = parentState.AppendLocked([child] { TerminateState(*child); });
      }
    }
    std::weak_ptr<detail::LifetimeState> weakParent = _state;
    nested.AppendLocked([weakParent, entry] {
      if (entry == 0) return;
      if (auto p = weakParent.lock()) {
        std::lock_guard lock(p->mutex);
        p->RemoveLocked(entry);
      }
    });
  }
  if (terminateNow) {
    defNested.Terminate();
    if (!possiblyAlreadyTerminated) ReportTerminatedLifetime({});
  }
}

// ---- Lifetimes

LifetimeDefinition Lifetimes::Define(const Lifetime& parent, std::string_view id) {
  if (parent.IsEmpty()) throw ArgumentNullError("lifetime");
  LifetimeDefinition definition(id.empty() ? AnonymousLifetimeId : id, LifetimeFlags::None);
  try {
    parent.AttachNested(definition, true);
  } catch (...) {
    definition.Terminate();
    throw;
  }
  return definition;
}

LifetimeDefinition Lifetimes::CreateIntersection(std::span<const Lifetime> lifetimes) {
  LifetimeDefinition definition(AnonymousLifetimeId, LifetimeFlags::None);
  for (const auto& input : lifetimes) {
    if (input.IsEmpty()) throw ArgumentNullError("lifetimes", "All of the lifetimes must be non-Null.");
    input.AttachNested(definition, false);
  }
  return definition;
}

}  // namespace orbisk
