/*
 * Writes bound values to colliders, world sprites and materials, and moves a background camera. In
 * the binders, Describe names the fields that templates set, and Bind reads the value and passes
 * it straight to the element. MaterialFloatBinder does the reading for its two subclasses and
 * leaves the write to their Apply. The camera component binds nothing: it records its starting
 * state in OnCreated and works out its placement from that in OnUpdate.
 */
#include "ui/binders/world_binders.h"

#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

// A shared material as templates write it; the empty text for none.
template <class B>
void MaterialSetting(engine::Members<B>& members, std::string name, std::shared_ptr<engine::Material> B::*field) {
  members.Property(
      std::move(name), [field](const B& self) { return self.*field ? (self.*field)->ToText() : std::string(); },
      [field](B& self, const std::string& text) {
        // Each parse makes a new material, so two settings with the same text still hold separate
        // objects. Empty text stores null, which reads back as empty text.
        self.*field = text.empty() ? nullptr : std::make_shared<engine::Material>(engine::Material::Parse(text));
      });
}

}  // namespace

// ---- Colliders.

void BoxColliderBinder::Describe(engine::Members<BoxColliderBinder>& members) {
  members.Base<BooleanBinder>().Field("collider", &BoxColliderBinder::collider);
}

void BoxColliderBinder::Bind(bool) {
  const bool value = Value();
  Driven(collider, *this).SetEnabled(value);
}

void ColliderBooleanBinder::Describe(engine::Members<ColliderBooleanBinder>& members) {
  members.Base<BooleanBinder>()
      .Field("trueCollider", &ColliderBooleanBinder::trueCollider)
      .Field("falseCollider", &ColliderBooleanBinder::falseCollider);
}

void ColliderBooleanBinder::Bind(bool) {
  const bool value = Value();
  // Either collider may be left unset. With both set, true enables the first and disables the
  // second, and false does the reverse.
  if (trueCollider) trueCollider->SetEnabled(value);
  if (falseCollider) falseCollider->SetEnabled(!value);
}

// ---- World sprites and materials.

void SortingOrderBinder::Describe(engine::Members<SortingOrderBinder>& members) {
  DescribeElement(members, "renderer").Property("offset", &SortingOrderBinder::offset);
}

void SortingOrderBinder::Bind(bool) {
  const int32_t value = Value();
  // A value of 3 with an offset of 10 gives order 13.
  Target().SetOrder(value + offset);
}

void GraphicMaterialBooleanBinder::Describe(engine::Members<GraphicMaterialBooleanBinder>& members) {
  DescribeElement(members, "widget");
  MaterialSetting(members, "trueMaterial", &GraphicMaterialBooleanBinder::trueMaterial);
  MaterialSetting(members, "falseMaterial", &GraphicMaterialBooleanBinder::falseMaterial);
}

void GraphicMaterialBooleanBinder::Resolve() {
  ElementBinder::Resolve();
  // The cases are collected here and not in Bind, so a case added later is reached only after
  // another Resolve.
  _widgets = BinderCase::Of(*this);
}

void GraphicMaterialBooleanBinder::Bind(bool) {
  // The chosen setting may be null, and that null is handed on to the graphics like a material
  // would be.
  const std::shared_ptr<engine::Material>& material = Value() ? trueMaterial : falseMaterial;
  if (element) element->SetMaterial(material);
  for (const auto& entry : _widgets) {
    // The case and its target are separate handles and either can be empty; such an entry is
    // passed over and the rest still get the material.
    if (!entry || !entry->target) continue;
    if (auto graphic = entry->target->GetComponent<engine::ui::Graphic>()) graphic->SetMaterial(material);
  }
}

void MaterialFloatBinder::Describe(engine::Members<MaterialFloatBinder>& members) {
  members.Base<Binder>().Field("widget", &MaterialFloatBinder::widget).Field("uiImage", &MaterialFloatBinder::uiImage);
}

void MaterialFloatBinder::Resolve() { _get = FindGetter<float>(true); }

void MaterialFloatBinder::Bind(bool) {
  // One read serves both materials, so the sprite and the graphic cannot get different values in
  // the same bind.
  const float value = Found(_get, *this)();
  if (widget) Apply(widget->EditMaterial(), value);
  if (uiImage) Apply(uiImage->EditMaterial(), value);
}

void ShaderAlphaBinder::Describe(engine::Members<ShaderAlphaBinder>& members) { members.Base<MaterialFloatBinder>(); }

void ShaderAlphaBinder::Apply(engine::Material& material, float value) const {
  // Set replaces the whole tint, so the present one is read first: (0.2, 0.4, 0.6, 1) with the
  // value 0.5 becomes (0.2, 0.4, 0.6, 0.5).
  material.Set("tint", material.Tint().WithAlpha(value));
}

void ShaderPropertyBinder::Describe(engine::Members<ShaderPropertyBinder>& members) {
  members.Base<MaterialFloatBinder>().Property("propertyName", &ShaderPropertyBinder::propertyName);
}

void ShaderPropertyBinder::Apply(engine::Material& material, float value) const { material.Set(propertyName, value); }

void ShaderColorEnumBinder::Describe(engine::Members<ShaderColorEnumBinder>& members) {
  members.Base<GraphicColorEnumBinder>()
      .Field("rendererWidget", &ShaderColorEnumBinder::rendererWidget)
      .Property("propertyName", &ShaderColorEnumBinder::propertyName);
}

void ShaderColorEnumBinder::Bind(bool) {
  const BinderCase* match = Matching();
  engine::WorldSprite& renderer = Driven(rendererWidget, *this);
  // Without a matching case the material keeps the colour it had.
  if (match) renderer.EditMaterial().Set(propertyName, match->color);
}

// ---- The parallax camera.

void PrallaxCameraBinder::Describe(engine::Members<PrallaxCameraBinder>& members) {
  members.Field("ParentCamera", &PrallaxCameraBinder::ParentCamera);
}

void PrallaxCameraBinder::OnCreated() {
  _camera = GetComponent<engine::TouchCamera>();
  // ParentCamera has to be set before this runs, because the starting values are recorded nowhere
  // else.
  if (!ParentCamera || !_camera) return;
  _parentStart = ParentCamera->Position();
  _sizeStart = ParentCamera->View().orthoHeight / 2;
  _ownStart = _camera->Position();
  _pitchStart = _camera->View().pitch;
  _fieldOfViewStart = _camera->View().fieldOfView;
}

// Works from the recorded start and not from the last frame, so rounding errors do not add up. If
// the parent goes from x 0 to 10, moved.x is -10 and this camera stands 1 right of its start. If
// the parent's orthoHeight grows from 10 to 16, zoomed is 5 - 8 = -3, which adds 2 to the pitch,
// 12 to the field of view and 0.15 to z.
void PrallaxCameraBinder::OnUpdate() {
  if (!ParentCamera || !_camera) return;
  const Vector3 moved = _parentStart - ParentCamera->Position();
  const float zoomed = _sizeStart - ParentCamera->View().orthoHeight / 2;
  // Starting from a copy of the current view keeps the settings that are not computed here.
  engine::OrbitView view = _camera->View();
  view.pitch = _pitchStart + zoomed / -1.5f;
  // A camera that had no field of view at the start is not given one.
  if (_fieldOfViewStart) view.fieldOfView = *_fieldOfViewStart + zoomed * -4.0f;
  _camera->SetView(view);
  _camera->SetPosition({_ownStart.x - 0.1f * moved.x, _ownStart.y - 0.1f * moved.y, _ownStart.z + zoomed / -20.0f});
}

}  // namespace orbisk

// MaterialFloatBinder is not registered: its Apply is pure virtual, so no object of it can exist.
ORBISK_REGISTER_COMPONENT(orbisk::BoxColliderBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ColliderBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::SortingOrderBinder)
ORBISK_REGISTER_COMPONENT(orbisk::GraphicMaterialBooleanBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ShaderAlphaBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ShaderPropertyBinder)
ORBISK_REGISTER_COMPONENT(orbisk::ShaderColorEnumBinder)
ORBISK_REGISTER_COMPONENT(orbisk::PrallaxCameraBinder)
