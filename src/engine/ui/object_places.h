// ObjectPlaces: where each object of a list stood, found by the object. The canvases match what they found last
// time to what they find now by object, and where the order changed (over the map a label comes or goes among a
// thousand in nearly every frame) they look the rest up here: an open table of the objects' addresses, filled in one
// pass, where a sorted list cost a sort of the whole list at each change.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orbisk::engine {
class SceneObject;
}  // namespace orbisk::engine

namespace orbisk::engine::ui {

class ObjectPlaces {
 public:
  // Forgets the list; the table's room is kept for the next.
  void Clear() { _filled = false; }
  bool Filled() const { return _filled; }

  // Takes the list's `count` objects, `objectAt(i)` the i-th; an empty one (an object gone) is left out. An object
  // listed twice is found at its first place.
  template <class ObjectAt>
  void Fill(size_t count, ObjectAt objectAt) {
    const size_t room = std::bit_ceil(std::max<size_t>(2 * count, 16));
    _slots.assign(room, Slot{});
    _shift = 64 - std::countr_zero(room);
    for (size_t i = 0; i < count; ++i) {
      const SceneObject* object = objectAt(i);
      if (!object) continue;
      for (size_t at = SlotOf(object);; at = (at + 1) & (room - 1)) {
        if (_slots[at].object == object) break;
        if (_slots[at].object) continue;
        _slots[at] = {object, i};
        break;
      }
    }
    _filled = true;
  }

  // Where the object stood in the list filled last.
  std::optional<size_t> Find(const SceneObject* object) const {
    if (!object || _slots.empty()) return std::nullopt;
    for (size_t at = SlotOf(object);; at = (at + 1) & (_slots.size() - 1)) {
      if (_slots[at].object == object) return _slots[at].place;
      if (!_slots[at].object) return std::nullopt;
    }
  }

 private:
  struct Slot {
    const SceneObject* object = nullptr;
    size_t place = 0;
  };
  // The address's high bits, mixed: objects lie at least 16 bytes apart, and their low bits say little.
  size_t SlotOf(const SceneObject* object) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9e3779b97f4a7c15ull >> _shift);
  }

  std::vector<Slot> _slots;
  int _shift = 64;
  bool _filled = false;
};

}  // namespace orbisk::engine::ui
