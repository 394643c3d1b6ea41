// Names a bundle sprite in a template: when created, it gives the image on its object (or the one set) the
// provider's sprite of that name. Without a provider for the stage it does nothing.
#pragma once

#include <string>

#include "assets/resources/async_image.h"

namespace orbisk::assets {

class AsyncSpriteName final : public engine::Component {
 public:
  static void Describe(engine::Members<AsyncSpriteName>& members);

  std::string spriteName;
  engine::Handle<AsyncImage> image;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk::assets
