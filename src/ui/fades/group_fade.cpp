/*
 * Builds float tweens that read and write alpha through captured handles, testing the handle at
 * each access, so a target that is gone reads as 0 and ignores writes.
 */
#include "ui/fades/group_fade.h"

#include "engine/motion/tweens.h"

namespace orbisk {

engine::TweenHandle FadeGroup(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha, float seconds) {
  return engine::Tweens::Float(
      group, [group] { return group ? group->Alpha() : 0.0f; },
      [group](float value) {
        if (group) group->SetAlpha(value);
      },
      alpha, seconds);
}

engine::TweenHandle FadeImage(const engine::Handle<engine::ui::Image>& image, float alpha, float seconds) {
  return engine::Tweens::Float(
      image, [image] { return image ? image->GetColor().a : 0.0f; },
      [image](float value) {
        if (!image) return;
        // The colour is read afresh at each step, so changes to red, green or blue during the fade
        // are kept.
        engine::Color color = image->GetColor();
        color.a = value;
        image->SetColor(color);
      },
      alpha, seconds);
}

}  // namespace orbisk
