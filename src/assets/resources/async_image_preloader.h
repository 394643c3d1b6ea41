// What stands in for an image's sprite while it loads. The base does nothing; the frame player shows its frames on
// the target image in turn, and the spinner turns itself above the image.
#pragma once

#include <vector>

#include "assets/resources/async_preloader_data.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace orbisk::assets {

class AAsyncPreloader : public engine::Component {
 public:
  static void Describe(engine::Members<AAsyncPreloader>& members);

  // From the first frame when `startFrame`, else from where it stopped.
  virtual void Play(bool startFrame) { (void)startFrame; }
  virtual void SetData(const AsyncPreloaderData& data) { (void)data; }
  virtual void SetTarget(const engine::Handle<engine::ui::Image>& target) { (void)target; }
  virtual void Stop() {}
};

class AsyncImagePreloader final : public AAsyncPreloader {
 public:
  static void Describe(engine::Members<AsyncImagePreloader>& members);

  std::vector<engine::Sprite> Sprites;
  float Fps = AsyncPreloaderData::DefaultFps;
  // Clears the target's sprite when disabled.
  bool ReleaseOnDisable = true;

  // Takes the data's frames only when it has none of its own.
  void SetData(const AsyncPreloaderData& data) override;
  void SetTarget(const engine::Handle<engine::ui::Image>& target) override { _target = target; }
  void Play(bool startFrame) override;
  void Stop() override { _playing = false; }
  bool IsPlay() const noexcept { return _playing; }
  int CurrentFrame() const noexcept { return _frame; }

 protected:
  void OnCreated() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void Show(bool force);

  engine::Handle<engine::ui::Image> _target;
  bool _playing = false;
  int _frame = 0, _shown = -1;
  double _passed = 0;
};

class CustomAsyncImagePreloader final : public AAsyncPreloader {
 public:
  static void Describe(engine::Members<CustomAsyncImagePreloader>& members);
  static constexpr float DegreesPerSecond = 360;

  // The side of a spinner inside a parent: a fifth of the parent's smaller side, kept within 100 to 220.
  static float PreloaderSide(float parentWidth, float parentHeight);

  void Play(bool startFrame) override;
  void Stop() override;
  // Moves itself above the target, so that it turns over the image, and keeps the image and its alpha.
  void SetTarget(const engine::Handle<engine::ui::Image>& target) override;
  // Sizes itself by its parent's rectangle.
  void UpdatePreloaderSize();
  const engine::Handle<engine::ui::Image>& TargetImage() const noexcept { return _targetImage; }
  float CachedAlpha() const noexcept { return _alpha; }

 protected:
  void OnUpdate() override;

 private:
  engine::Handle<engine::ui::Image> _targetImage;
  float _alpha = 1;
  float _angle = 0;
  bool _playing = false;
};

}  // namespace orbisk::assets
