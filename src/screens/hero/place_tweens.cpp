/*
 * Starts and ends the pulse, treating the last entry of each list as the result place. Start may
 * be called over a running pulse, since the old tweens are killed first.
 */
#include "screens/hero/place_tweens.h"

#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"

namespace orbisk::PlaceTweens {

void Start(const std::vector<engine::Handle<engine::SceneObject>>& places,
           const std::vector<engine::Handle<engine::ui::Image>>& fades, std::uint64_t filled) {
  for (std::size_t k = 0; k < places.size(); ++k) {
    const auto& place = places[k];
    if (!place) continue;
    engine::Tweens::Kill(place);
    const bool last = k + 1 == places.size();
    // With four places and two filled, places 0, 1 and 3 pulse and place 2 is put at full size.
    if (k >= filled && !last) {
      place->Transform().SetLocalScale({1, 1, 1});
      continue;
    }
    place->Transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    engine::Tweens::Scale(place, {1, 1, 1}, 0.7f).SetEase(engine::Ease::OutBack);
  }
  for (std::size_t k = 0; k < fades.size(); ++k) {
    const auto& fade = fades[k];
    if (!fade) continue;
    engine::Tweens::Kill(fade);
    const bool last = k + 1 == fades.size();
    // Made transparent before the test below, so that the fade of an empty input stays hidden.
    fade->SetColor({1, 1, 1, 0});
    if (k >= filled && !last) continue;
    engine::Tweens::Float(
        fade, [fade] { return fade ? fade->GetColor().a : 1.0f; },
        [fade](float alpha) {
          if (!fade) return;
          auto color = fade->GetColor();
          color.a = alpha;
          fade->SetColor(color);
        },
        1, 0.5f);
  }
}

// Kills the tweens before setting the final values, as a live tween would write over them.
void Stop(const std::vector<engine::Handle<engine::SceneObject>>& places,
          const std::vector<engine::Handle<engine::ui::Image>>& fades) {
  for (const auto& place : places) {
    if (!place) continue;
    engine::Tweens::Kill(place);
    place->Transform().SetLocalScale({1, 1, 1});
  }
  for (const auto& fade : fades) {
    if (!fade) continue;
    engine::Tweens::Kill(fade);
    fade->SetColor({1, 1, 1, 1});
  }
}

}  // namespace orbisk::PlaceTweens
