// Binders of what is no interface element: colliders, world sprites and their materials, the materials of graphics,
// and a camera that follows another.
//
//   BoxColliderBinder            the collider enabled exactly when the value
//   ColliderBooleanBinder        trueCollider enabled exactly when the value, falseCollider exactly when not
//   SortingOrderBinder           the world sprite's order is the value plus `offset`
//   GraphicMaterialBooleanBinder trueMaterial or falseMaterial ("grey=1", shared by the graphics given it) on
//                                `widget` and then on each graphic of its cases' targets
//   ShaderAlphaBinder            the value as the alpha of the material's tint, keeping red, green and blue, on the
//                                world sprite `widget` and on the graphic `uiImage`, each when set
//   ShaderPropertyBinder         the value as the number `propertyName` of the same materials
//   ShaderColorEnumBinder        the colour of the case naming the enum value as the colour `propertyName` of the
//                                world sprite `rendererWidget`'s material
//   PrallaxCameraBinder          (no member) its camera follows `ParentCamera` with parallax
//
// The tint of a material is what other engines call its "_Color".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/motion/touch_camera.h"
#include "engine/world/collider.h"
#include "engine/world/world_sprite.h"
#include "ui/binders/graphic_binders.h"
#include "ui/binders/scene_object_binders.h"

namespace orbisk {

class BoxColliderBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<BoxColliderBinder>& members);
  engine::Handle<engine::Collider> collider;

 protected:
  void Bind(bool init) override;
};

class ColliderBooleanBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<ColliderBooleanBinder>& members);
  engine::Handle<engine::Collider> trueCollider, falseCollider;

 protected:
  void Bind(bool init) override;
};

class SortingOrderBinder : public ElementBinder<engine::WorldSprite, int32_t> {
 public:
  static void Describe(engine::Members<SortingOrderBinder>& members);
  int32_t offset = 0;

 protected:
  void Bind(bool init) override;
};

class GraphicMaterialBooleanBinder : public ElementBinder<engine::ui::Graphic, bool> {
 public:
  static void Describe(engine::Members<GraphicMaterialBooleanBinder>& members);
  std::shared_ptr<engine::Material> trueMaterial, falseMaterial;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::vector<engine::Handle<BinderCase>> _widgets;
};

// The float binders of materials: a world sprite's own material and a graphic's (made when it has none).
class MaterialFloatBinder : public Binder {
 public:
  static void Describe(engine::Members<MaterialFloatBinder>& members);
  engine::Handle<engine::WorldSprite> widget;
  engine::Handle<engine::ui::Graphic> uiImage;

 protected:
  MaterialFloatBinder() = default;
  MaterialFloatBinder(const MaterialFloatBinder&) = default;
  void Resolve() override;
  void Bind(bool init) override;
  virtual void Apply(engine::Material& material, float value) const = 0;

 private:
  std::function<float()> _get;
};

class ShaderAlphaBinder : public MaterialFloatBinder {
 public:
  static void Describe(engine::Members<ShaderAlphaBinder>& members);

 protected:
  void Apply(engine::Material& material, float value) const override;
};

class ShaderPropertyBinder : public MaterialFloatBinder {
 public:
  static void Describe(engine::Members<ShaderPropertyBinder>& members);
  std::string propertyName;

 protected:
  void Apply(engine::Material& material, float value) const override;
};

class ShaderColorEnumBinder : public GraphicColorEnumBinder {
 public:
  static void Describe(engine::Members<ShaderColorEnumBinder>& members);
  engine::Handle<engine::WorldSprite> rendererWidget;
  std::string propertyName = "tint";

 protected:
  void Bind(bool init) override;
};

// A background camera that moves a tenth as far as its parent, and tilts, dollies and widens its view as the parent
// zooms out: each frame, with d the parent's move from where it started and z how much its orthographic half height
// shrank, its position is start − 0.1·d in x and y and start − z/20 in z, its pitch start − z/1.5 and its field of
// view start − 4·z. The parent's start is taken when it is created.
class PrallaxCameraBinder : public engine::Component {
 public:
  static void Describe(engine::Members<PrallaxCameraBinder>& members);
  engine::Handle<engine::TouchCamera> ParentCamera;

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  engine::Handle<engine::TouchCamera> _camera;
  Vector3 _parentStart, _ownStart;
  float _pitchStart = 0, _sizeStart = 0;
  std::optional<float> _fieldOfViewStart;
};

}  // namespace orbisk
