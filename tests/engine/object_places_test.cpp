#include "engine/ui/object_places.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace orbisk::engine::ui {
namespace {

// The objects are only addresses to the table, 16 bytes apart as the heap hands them out; none is read.
std::vector<const SceneObject*> Objects(std::vector<std::byte>& storage, size_t count) {
  storage.assign(16 * (count + 1), std::byte{});
  std::vector<const SceneObject*> objects;
  for (size_t i = 0; i < count; ++i) objects.push_back(reinterpret_cast<const SceneObject*>(&storage[16 * i]));
  return objects;
}

// Each object of the list filled last is found at its first place; an object gone (an empty entry), an object of an
// earlier list and one never listed are not found. Enough objects that their slots collide and wrap around the table.
TEST(ObjectPlaces, FindsEachObjectOfTheListFilledLastAtItsFirstPlace) {
  std::vector<std::byte> storage;
  const std::vector<const SceneObject*> objects = Objects(storage, 3000);
  std::vector<const SceneObject*> list(objects.begin(), objects.begin() + 2000);
  list[7] = nullptr;
  list.push_back(objects[5]);  // listed twice
  ObjectPlaces places;
  EXPECT_FALSE(places.Find(objects[0])) << "nothing filled yet";
  places.Fill(list.size(), [&](size_t i) { return list[i]; });
  ASSERT_TRUE(places.Filled());
  for (size_t i = 0; i < 2000; ++i) {
    if (i == 7) continue;
    ASSERT_EQ(places.Find(objects[i]), i) << i;
  }
  EXPECT_FALSE(places.Find(objects[7])) << "its entry was empty";
  EXPECT_FALSE(places.Find(objects[2500])) << "never listed";
  EXPECT_FALSE(places.Find(nullptr));

  // Filled again with another, shorter list: what only the first held is gone.
  places.Clear();
  EXPECT_FALSE(places.Filled());
  const std::vector<const SceneObject*> again = {objects[2999], objects[3], objects[1500]};
  places.Fill(again.size(), [&](size_t i) { return again[i]; });
  EXPECT_EQ(places.Find(objects[2999]), 0u);
  EXPECT_EQ(places.Find(objects[3]), 1u);
  EXPECT_EQ(places.Find(objects[1500]), 2u);
  EXPECT_FALSE(places.Find(objects[4]));
  EXPECT_FALSE(places.Find(objects[1999]));
}

}  // namespace
}  // namespace orbisk::engine::ui
