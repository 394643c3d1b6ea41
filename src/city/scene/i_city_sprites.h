// Where the city's pictures come from, by sprite name: the game's sprite atlases, or files in a test.
#pragma once

#include <string_view>

namespace orbisk {

namespace engine {
struct Sprite;
}

class ICitySprites {
 public:
  virtual ~ICitySprites() = default;
  // The sprite of the name; null while it is not loaded or when there is none.
  virtual const engine::Sprite* Find(std::string_view name) = 0;
};

}  // namespace orbisk
