// Locker: a re-entrancy flag for a control's change handlers. A handler returns at once while it is locked, so the
// changes that the owner's own code makes are not taken for the player's:
//   auto guard = _locker.Setup();  // released at the end of the block
//   _slider->SetValue(v);          // OnSliderChanged sees _locker.Locked() and returns
#pragma once

namespace orbisk {

class Locker {
 public:
  class [[nodiscard]] Guard {
   public:
    explicit Guard(Locker& locker) : _locker(&locker) { locker._locked = true; }
    ~Guard() {
      if (_locker) _locker->Release();
    }
    Guard(Guard&& other) noexcept : _locker(other._locker) { other._locker = nullptr; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Guard& operator=(Guard&&) = delete;

   private:
    Locker* _locker;
  };

  bool Locked() const noexcept { return _locked; }
  Guard Setup() { return Guard(*this); }
  void Release() noexcept { _locked = false; }

 private:
  bool _locked = false;
};

}  // namespace orbisk
