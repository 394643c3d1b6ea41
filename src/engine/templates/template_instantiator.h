// TemplateInstantiator: scene objects from a checked template description.
//
// Every object is made, every component added and every value set while the new tree is inactive, so components
// see their settings (and their references) already in place when their created and enabled callbacks run; the
// root is activated last, unless the template says active="false". Bindings are handed to the binder that the
// binding layer installs, at the same point: after the values, before activation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_description.h"

namespace orbisk::engine {

class TemplateLibrary;

// One "{Member}" of an instance, for the binding layer to make a binder of.
struct TemplateBinding {
  Handle<SceneObject> object;   // the element's object
  Handle<Component> component;  // the component whose member shows the value; empty for the object's own member
  const MemberInfo* member = nullptr;
  Handle<Component> model;  // the view-model read
  std::string boundMember;
  std::string parameter;
  SourcePosition where;

  // Writes a value into the element's member; InvalidCastError for a value of another type, NullReferenceError
  // once the element is gone.
  void SetValue(const std::any& value) const;
};

class ITemplateBinder {
 public:
  virtual ~ITemplateBinder() = default;
  virtual void Bind(const TemplateBinding& binding) = 0;
};

struct TemplateInstance {
  Handle<SceneObject> root;
  // By node of the description: objects[i] is made from nodes[i].
  std::vector<Handle<SceneObject>> objects;
  std::vector<TemplateBinding> bindings;
};

// What a template made root first still has to make: the objects below the root, and the root's references and
// bindings. Handed to InstantiateRest once, when the rest is wanted.
struct TemplateRest {
  std::shared_ptr<const TemplateDescription> description;
  Handle<SceneObject> root;
  std::vector<Handle<Component>> rootComponents;
  TransformKind kind = TransformKind::Rect;
};

class TemplateInstantiator {
 public:
  // Makes the tree under `parent`, or as a root of the active scene. SourceError at the value's place for a
  // reference to an object without a component of the field's type; nothing is left behind on an error (what was
  // made is destroyed at the end of the frame, having never been active).
  static TemplateInstance Instantiate(const TemplateDescription& description, const Handle<SceneObject>& parent = {},
                                      TransformKind kind = TransformKind::Rect);

  // Makes the root alone under `parent`: its object, its components and its own plain values, inactive and with no
  // callback run, so that what it is (its class, its settings) can be read before the rest is made. Errors as
  // Instantiate's.
  static TemplateRest InstantiateRoot(std::shared_ptr<const TemplateDescription> description,
                                      const Handle<SceneObject>& parent = {}, TransformKind kind = TransformKind::Rect);
  // Makes what InstantiateRoot left, so that the whole is what Instantiate would have made: the root's references
  // and bindings, everything below it, and the root's own active value last (its callbacks run then). On an error
  // what it made is destroyed and the root keeps what it had.
  static TemplateInstance InstantiateRest(const TemplateRest& rest);

  // Installs the binding layer's binder (nullptr removes it). The caller keeps ownership.
  static void SetBinder(ITemplateBinder* binder);

  // Serves the stage's built-in templates (Stage::InstantiateBuiltIn) from `library`: a name is the template whose
  // file has that name, anywhere in the folder. An unknown name gives an empty handle; a template that does not
  // read or check is logged and gives one too. The library must outlive the stage.
  static void ServeBuiltIns(Stage& stage, TemplateLibrary& library);
};

}  // namespace orbisk::engine
