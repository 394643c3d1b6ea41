/*
 * Switches a city's fire objects on by level and off again. OnCreated builds the table of levels
 * from the child objects, SetFireLevel picks from it into _current, and Clear switches off what
 * _current holds. The random generator is shared by all instances.
 */
#include "map/controllers/map_citadel_fire_component.h"

#include <algorithm>
#include <utility>

#include "core/list_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"

namespace orbisk {

namespace {

IRandom* g_random = nullptr;

}  // namespace

IRandom& MapCitadelFireComponent::SharedRandom() {
  // Made at the first call and kept; it serves whenever no replacement is set.
  static Random seeded;
  return g_random ? *g_random : seeded;
}

// The pointer is not owned and must stay valid while set; null brings the seeded generator back.
void MapCitadelFireComponent::SetSharedRandom(IRandom* random) { g_random = random; }

// Each child "Fires<level>" of the city holds the fires of that level, all of which burn; a city without such
// children keeps the fires given in code. A copy finds its own children again.
void MapCitadelFireComponent::OnCreated() {
  std::vector<Fire> found;
  for (const auto& child : Object().Children()) {
    const std::string& name = child->Name();
    // "Fires3" gives level 3; a bare "Fires" has no level and is passed over.
    if (!name.starts_with("Fires") || name.size() == 5) continue;
    Fire fire;
    fire.Level = std::atoi(name.c_str() + 5);
    fire.Fires = child->Children();
    fire.Count = static_cast<int>(fire.Fires.size());
    found.push_back(std::move(fire));
  }
  if (!found.empty()) fires = std::move(found);
}

void MapCitadelFireComponent::SetFireLevel(int level) {
  // Comes before the lookup, so a level without an entry puts the city's fires out.
  Clear();
  const auto found = std::ranges::find_if(fires, [level](const Fire& fire) { return fire.Level == level; });
  if (found == fires.end()) return;
  // Count can be set from code, so it is capped by the objects that are there.
  const int n = std::min(found->Count, static_cast<int>(found->Fires.size()));
  if (n < 1) return;
  if (found->Fires.size() == 1) {
    _current.push_back(found->Fires.front());
  } else {
    auto shuffled = ListPool<engine::Handle<engine::SceneObject>>::Pop();
    shuffled.assign(found->Fires.begin(), found->Fires.end());
    // Shuffles a pooled copy, which leaves the level's own list in order: each place, from the
    // last down, swaps with a random one from 0 to itself. With n = 2, entries 1 and 0 of the
    // result then burn.
    for (int i = static_cast<int>(shuffled.size()) - 1; i >= 0; --i) {
      const int j = SharedRandom().Next(i + 1);
      std::swap(shuffled[i], shuffled[j]);
    }
    for (int i = n - 1; i >= 0; --i) _current.push_back(shuffled[i]);
    ListPool<engine::Handle<engine::SceneObject>>::Push(std::move(shuffled));
  }
  for (const auto& fire : _current) {
    if (fire) fire->SetActive(true);
  }
}

void MapCitadelFireComponent::Clear() {
  if (_current.empty()) return;
  for (const auto& fire : _current) {
    if (fire) fire->SetActive(false);
  }
  _current.clear();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapCitadelFireComponent)
