// ChangeStamp: tells the states of a kept structure apart, so that the world's store encodes a table only when it
// may have changed. A structure holds one and renews it with every change to what it keeps; a copy or an assignment
// of the structure takes a fresh stamp too, so that a stamp the store remembers stands for one state only. Stamps
// come from one count of the whole program and are never given twice.
#pragma once

#include <atomic>
#include <cstdint>

namespace orbisk::sandbox {

class ChangeStamp {
 public:
  ChangeStamp() noexcept : _value(Next()) {}
  ChangeStamp(const ChangeStamp&) noexcept : _value(Next()) {}
  ChangeStamp& operator=(const ChangeStamp&) noexcept {
    _value = Next();
    return *this;
  }
  ~ChangeStamp() = default;

  void Renew() noexcept { _value = Next(); }
  std::uint64_t Value() const noexcept { return _value; }

 private:
  static std::uint64_t Next() noexcept {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  std::uint64_t _value;
};

}  // namespace orbisk::sandbox
