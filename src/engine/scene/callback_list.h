// A list of callbacks, each owned by a lifetime, that handlers may change while it fires: a callback added during a
// fire waits for the next one, and one whose owner ended earlier in the same fire is skipped. An error that escapes
// a callback is logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/lifetime.h"
#include "core/log.h"

namespace orbisk::engine {

template <class... Args>
class CallbackList {
 public:
  // Nothing is added under an owner that has already ended.
  void Add(const Lifetime& owner, std::function<void(Args...)> callback) {
    if (!callback) throw ArgumentNullError("callback");
    if (owner.IsTerminated()) return;
    auto entry = std::make_shared<Entry>(Entry{std::move(callback), true});
    _entries.push_back(entry);
    std::weak_ptr<Entry> weak = entry;
    owner.AddAction([this, weak] {
      if (auto ended = weak.lock()) {
        ended->alive = false;
        _dead = true;
        Compact();
      }
    });
  }

  void Fire(Args... args) {
    ++_firing;
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
      std::shared_ptr<Entry> entry = _entries[i];
      if (!entry->alive) continue;
      try {
        entry->callback(args...);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
    --_firing;
    Compact();
  }

  bool IsEmpty() const noexcept {
    for (const auto& entry : _entries) {
      if (entry->alive) return false;
    }
    return true;
  }

 private:
  struct Entry {
    std::function<void(Args...)> callback;
    bool alive;
  };

  void Compact() {
    if (_firing > 0 || !_dead) return;
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return !entry->alive; });
    _dead = false;
  }

  std::vector<std::shared_ptr<Entry>> _entries;
  int _firing = 0;
  bool _dead = false;
};

}  // namespace orbisk::engine
