// MapViewGridLookController: fades the alpha of the grid's materials in while the camera moves and out when it
// rests, writing them only in frames in which the value changed. The fade restarts at 0 for every showing.
#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

namespace engine {
class WorldSprite;
}

class MapViewGridLookController : public MapViewController {
 public:
  static constexpr const char* GridAlphaKey = "opacity";

  class Fade {
   public:
    float FadeInTime = 0.02f;
    float FadeOutTime = 1;
    float MaxAlpha = 0.5f;
    bool Enabled = false;

    float Value() const noexcept { return _value; }
    void SetValue(float value);
    bool IsFadeIn() const noexcept { return _isFadeIn; }
    bool Changed() const noexcept { return _changed; }
    void FadeIn() {
      _isFadeIn = true;
      Enabled = true;
    }
    void FadeOut() {
      _isFadeIn = false;
      Enabled = true;
    }
    void Update(float deltaTime);
    void UpdateMaterial(engine::WorldSprite& material) const;

   private:
    float _value = 0;
    bool _isFadeIn = false;
    bool _changed = false;
  };

  const Fade& GridFade() const noexcept { return _fade; }

 protected:
  void Initialize() override;
  void OnDispose() override { _shaderMaterials.clear(); }

 private:
  std::vector<engine::Handle<engine::WorldSprite>> _shaderMaterials;
  Fade _fade;
};

}  // namespace orbisk
