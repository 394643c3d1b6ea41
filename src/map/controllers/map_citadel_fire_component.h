// MapCitadelFireComponent: the fires of a burning city. Each level of fire names how many of its fire objects
// burn; SetFireLevel switches on that many, chosen at random each time, and Clear (also when the component is
// switched off, so that a pooled city does not carry its fire into its next use) puts them out.
#pragma once

#include <vector>

#include "core/random.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class SceneObject;
}

class MapCitadelFireComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapCitadelFireComponent>&) {}

  struct Fire {
    int Level = 0;
    int Count = 0;
    std::vector<engine::Handle<engine::SceneObject>> Fires;
  };

  // The generator every city's fire draws from; seeded from the system once, replaceable by tests.
  static IRandom& SharedRandom();
  static void SetSharedRandom(IRandom* random);

  void SetFireLevel(int level);
  void Clear();
  const std::vector<engine::Handle<engine::SceneObject>>& Current() const noexcept { return _current; }

  std::vector<Fire> fires;

 protected:
  void OnCreated() override;
  void OnDisabled() override { Clear(); }

 private:
  std::vector<engine::Handle<engine::SceneObject>> _current;
};

}  // namespace orbisk
