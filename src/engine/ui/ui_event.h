// The change and click events of controls: listeners each belong to a lifetime and never run after it ends.
//
// The list is walked over a copy, so a handler may add or remove listeners (its own included) while the event fires;
// a listener whose lifetime ended earlier in the same fire is skipped. An error that escapes a handler is logged and
// the others still run.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "core/lifetime.h"
#include "core/log.h"

namespace orbisk::engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  UiEvent() = default;
  // A copy (a control copied with its object) holds listeners of its own: removing one there leaves the original's.
  UiEvent(const UiEvent& other) : _nextId(other._nextId) {
    for (const auto& entry : other._entries) _entries.push_back(std::make_shared<Entry>(*entry));
  }
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) *this = UiEvent(other);
    return *this;
  }
  UiEvent(UiEvent&&) noexcept = default;
  UiEvent& operator=(UiEvent&&) noexcept = default;

  // Returns an id for RemoveListener.
  uint64_t AddListener(const Lifetime& owner, Handler handler) { return Add(owner, std::move(handler), false); }
  // A listener that the template set up: RemoveRuntimeListeners keeps it.
  uint64_t AddPersistentListener(const Lifetime& owner, Handler handler) {
    return Add(owner, std::move(handler), true);
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(_entries, [id](const std::shared_ptr<Entry>& entry) {
      if (entry->id != id) return false;
      entry->live = false;
      return true;
    });
  }
  void RemoveAllListeners() {
    for (auto& entry : _entries) entry->live = false;
    _entries.clear();
  }
  // Removes the listeners added by code, keeping the persistent ones.
  void RemoveRuntimeListeners() {
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) {
      if (entry->persistent) return false;
      entry->live = false;
      return true;
    });
  }
  // Listeners whose lifetime has not ended.
  size_t ListenerCount() const {
    size_t count = 0;
    for (const auto& entry : _entries) count += entry->owner.IsTerminated() ? 0 : 1;
    return count;
  }

  void Fire(const Args&... args) {
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return entry->owner.IsTerminated(); });
    auto snapshot = _entries;
    for (const auto& entry : snapshot) {
      if (!entry->live || entry->owner.IsTerminated()) continue;
      try {
        entry->handler(args...);
      } catch (...) {
        Log::Format(LogType::Error, "Error in an event handler: {0}", {DescribeException(std::current_exception())});
      }
    }
  }

 private:
  struct Entry {
    uint64_t id;
    Lifetime owner;
    Handler handler;
    bool live;
    bool persistent;
  };
  uint64_t Add(const Lifetime& owner, Handler handler, bool persistent) {
    auto entry = std::make_shared<Entry>(Entry{++_nextId, owner, std::move(handler), true, persistent});
    _entries.push_back(entry);
    return entry->id;
  }
  std::vector<std::shared_ptr<Entry>> _entries;
  uint64_t _nextId = 0;
};

}  // namespace orbisk::engine::ui
