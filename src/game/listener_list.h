// ListenerList: listeners that each live until the list's lifetime or their own ends, whichever is first. Firing
// walks a copy, so a listener may add or end listeners; one that ended earlier in the same walk is skipped, and one
// that throws is logged with the list's message while the walk goes on.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catch.h"
#include "core/lifetime.h"

namespace orbisk {

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(const Args&...)>;

  // `failureFormat` gets the failure's text as {0}.
  explicit ListenerList(std::string failureFormat) : _failureFormat(std::move(failureFormat)) {}
  // A copy (of a component cloned from a template) starts with no listeners: the original's stay its own.
  ListenerList(const ListenerList& other) : _failureFormat(other._failureFormat) {}
  ListenerList& operator=(const ListenerList& other) {
    if (this != &other) {
      _failureFormat = other._failureFormat;
      _entries = std::make_shared<Entries>();
    }
    return *this;
  }

  void Add(const Lifetime& owner, const Lifetime& lifetime, Listener listener) {
    auto both = std::make_shared<LifetimeDefinition>(Lifetimes::CreateIntersection({owner, lifetime}));
    auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
    _entries->push_back(entry);
    std::weak_ptr<Entries> list = _entries;
    both->Lifetime().AddAction([list, entry, both] {
      entry->alive = false;
      if (auto entries = list.lock()) std::erase(*entries, entry);
    });
  }

  void Fire(const Args&... args) const { Walk(false, args...); }
  // Newest first.
  void FireReversed(const Args&... args) const { Walk(true, args...); }

 private:
  struct Entry {
    Listener listener;
    bool alive = true;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  void Walk(bool reversed, const Args&... args) const {
    Entries entries = *_entries;
    if (reversed) std::reverse(entries.begin(), entries.end());
    for (const auto& entry : entries) {
      if (entry->alive) Catch::Error([&] { entry->listener(args...); }, _failureFormat);
    }
  }

  std::string _failureFormat;
  std::shared_ptr<Entries> _entries = std::make_shared<Entries>();
};

}  // namespace orbisk
