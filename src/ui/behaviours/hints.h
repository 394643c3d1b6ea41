// Hints: the hover hint that shows a text through the UI manager while the pointer is over its object, and the hint
// bubble that points at a target.
//
//   AHint     ShowHint when the pointer enters its object, HideHint when it leaves
//   TextHint  shows the term `hintLocalizedKey`, or the text of the IHintInfo on `hintInfoTarget`
//   Hint      a bubble above its target, kept inside the UI content by screenOffsetX, its pointer under the target
#pragma once

#include <string>

#include "core/enum_names.h"
#include "core/vectors.h"
#include "engine/input/event_handlers.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class UIManager;

// What an object tells a TextHint to show.
class IHintInfo {
 public:
  virtual ~IHintInfo() = default;
  virtual std::string GetHintText() const = 0;
};

// Switched off when created, it still hears the pointer.
class AHint : public engine::Component,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IHearsWhileDisabled {
 public:
  static void Describe(engine::Members<AHint>& members) { (void)members; }
  virtual void ShowHint() = 0;
  virtual void HideHint() = 0;

  void OnPointerEnter(engine::PointerEvent& event) override;
  void OnPointerExit(engine::PointerEvent& event) override;

 protected:
  AHint() = default;
  AHint(const AHint&) = default;
  void OnCreated() override { SetEnabled(false); }
  // The UI manager of the loaded scenes, or none.
  engine::Handle<UIManager> Manager() const;
};

enum class HintSource { LocalizationKey, HintInfoObject };
ORBISK_ENUM_NAMES(HintSource, LocalizationKey, HintInfoObject)

class TextHint : public AHint {
 public:
  static void Describe(engine::Members<TextHint>& members);
  HintSource hintSource = HintSource::LocalizationKey;
  engine::Handle<engine::SceneObject> hintInfoTarget;

  const std::string& HintLocalizedKey() const noexcept { return _hintLocalizedKey; }
  // A key bound to what the button does now: a hint shown under the pointer changes with it.
  void SetHintLocalizedKey(const std::string& key);
  void ShowHint() override;
  void HideHint() override;

 private:
  std::string _hintLocalizedKey;
  bool _showing = false;
};

class Hint : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Hint>& members);

  engine::Handle<engine::SceneObject> pointer;
  engine::Handle<engine::SceneObject> back;
  float screenOffsetX = 0;

  const std::string& Text() const { return _text; }
  // Points the hint at `target` with `text`, in the UI manager's content area.
  void Init(const engine::Handle<engine::SceneObject>& target, std::string text);
  // Places it against a content rectangle of its own choosing (Init takes the UI manager's).
  void Init(const engine::Handle<engine::SceneObject>& target, std::string text,
            const engine::Handle<engine::SceneObject>& canvas);
  void CloseSelf() { Object().Destroy(); }

 protected:
  void OnLateUpdate() override;

 private:
  engine::Handle<engine::SceneObject> _target, _canvas;
  std::string _text;
};

}  // namespace orbisk
