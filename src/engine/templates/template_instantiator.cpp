/*
 * Turns a checked description into scene objects in a fixed order: objects, components, values,
 * bindings, then the root's active flag. A Build holds the handles made so far by node index, so
 * that values and references can find their targets. The work can be done in one go, or split in
 * two with a TemplateRest carrying the root and its component handles from the first half to the
 * second. Bindings are collected while values are applied and reach the installed binder, if there
 * is one, only after the last value. A failure destroys what the failing call made and passes the
 * exception on.
 */
#include "engine/templates/template_instantiator.h"

#include "core/log.h"
#include "engine/members/reference_slot.h"
#include "engine/scene/component_types.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"

namespace orbisk::engine {
namespace {

// Shared by all instantiations and not owned; while it is null, bindings are only listed in the
// returned instance.
ITemplateBinder* g_binder = nullptr;

// The object's name: its id when the template gives one, otherwise the element's name.
std::string NameOf(const TemplateNode& node) { return node.id.empty() ? node.element : node.id; }

// The object as the functions of `member` take it: the class that declares the member may be a base.
void* SelfFor(const ClassInfo& info, void* object, const MemberInfo& member) {
  for (const auto& ancestor : info.Lineage()) {
    // `owner` is the class that declares the member, so the address is converted for that class
    // and not for the class of the object.
    if (ancestor.info == member.owner) return ancestor.up(object);
  }
  throw InvalidOperationError(member.name + " is not a member of " + info.Name());
}

class Build {
 public:
  Build(const TemplateDescription& description, TemplateInstance& instance)
      : _description(description), _instance(instance), _components(description.nodes.size()) {}

  void Objects(const Handle<SceneObject>& parent, TransformKind kind) {
    _instance.root = SceneObject::Create(NameOf(_description.nodes.front()), parent, kind);
    // Switched off before anything is added below or to it, so that no callback runs until the
    // root is activated.
    _instance.root->SetActive(false);
    _instance.objects.push_back(_instance.root);
    ObjectsBelowRoot(kind);
  }

  // The root made already (with its components), for the objects below it.
  void AdoptRoot(const Handle<SceneObject>& root, const std::vector<Handle<Component>>& components) {
    // Fills the places of node 0 in both lists, which keeps the indices of the nodes made
    // afterwards equal to those of the description.
    _instance.root = root;
    _instance.objects.push_back(root);
    _components.front() = components;
  }

  void ObjectsBelowRoot(TransformKind kind) {
    const auto& nodes = _description.nodes;
    for (size_t i = 1; i < nodes.size(); ++i) {
      // Every node but the root has a parent; a description without one was not made by the reader.
      const auto& above = nodes[i].parent;
      if (!above) throw InvalidOperationError(NameOf(nodes[i]) + " of " + _description.name + " has no parent");
      // The parent's object must exist already: nodes stand in document order, so a parent's index
      // is lower than its child's. With parents 0, 0 and 1 for nodes 1, 2 and 3, node 3 finds its
      // parent in objects[1].
      _instance.objects.push_back(SceneObject::Create(NameOf(nodes[i]), _instance.objects.at(*above), kind));
    }
  }

  // The components of every node from `from` on; only the root's when `from` is 0 and the others are not made yet.
  void Components(size_t from = 0) {
    for (size_t i = from; i < _description.nodes.size() && i < _instance.objects.size(); ++i) {
      for (const TemplateComponent& component : _description.nodes[i].components) {
        // Looked up by exact class, and `create` is empty for a class that cannot be made from
        // nothing.
        const ComponentTypes::Entry* type = ComponentTypes::Find(component.info->Type());
        if (!type || !type->create) {
          throw SourceError(_description.nodes[i].where,
                            component.info->Name() + " is not a component a template can add");
        }
        // The handles are added in the description's order, because TemplateValue::component and
        // the model search use the same index for both lists.
        _components[i].push_back(_instance.objects[i]->AddComponent(type->create()));
      }
    }
  }

  const std::vector<Handle<Component>>& RootComponents() const { return _components.front(); }

  // Which values to set: all of them, the plain values of the root alone (a root made first), or all the others.
  enum class Part { All, RootPlain, Rest };

  // The root's own active value is kept for the end, when it is applied.
  std::optional<bool> Values(Part part = Part::All) {
    std::optional<bool> rootActive;
    for (size_t i = 0; i < _description.nodes.size(); ++i) {
      if (part == Part::RootPlain && i > 0) break;
      for (const TemplateValue& value : _description.nodes[i].values) {
        // The test stands before the filter on `part`, so the Rest pass finds the flag again even
        // though InstantiateRoot drops the result of its own pass.
        if (i == 0 && !value.component && value.member->name == "active" && value.kind == TemplateValue::Kind::Text) {
          rootActive = std::any_cast<bool>(value.value);
          continue;
        }
        // For the root, RootPlain lets only Text through and Rest lets only the other kinds
        // through. A Text value in Rest gives true != false and is skipped, having been set by
        // InstantiateRoot; a Reference gives false != false and is applied.
        if (i == 0 && part != Part::All && (value.kind == TemplateValue::Kind::Text) != (part == Part::RootPlain)) {
          continue;
        }
        Apply(i, value);
      }
    }
    return rootActive;
  }

 private:
  void* Self(size_t node, const TemplateValue& value) {
    // A member of the scene object itself has no component index, and its declaring class serves
    // as the table to search.
    if (!value.component) return SelfFor(*value.member->owner, _instance.objects[node].Get(), *value.member);
    Component& component = *_components[node].at(*value.component);
    const ClassInfo& info = *_description.nodes[node].components[*value.component].info;
    return SelfFor(info, dynamic_cast<void*>(&component), *value.member);
  }

  void Apply(size_t node, const TemplateValue& value) {
    switch (value.kind) {
      case TemplateValue::Kind::Text: value.member->set(Self(node, value), value.value); break;
      case TemplateValue::Kind::Reference: {
        const ReferenceSlot& slot = *value.member->reference;
        // A slot that holds a list is emptied first, so the template's targets replace what the
        // constructor put there. For "#a #b" clear runs once and assign twice, in the order
        // written.
        if (slot.clear) slot.clear(Self(node, value));
        for (size_t target : value.targets) {
          // The target may come later in the document than this node, which works because every
          // object and component is made before references are set. A false result means the
          // target has nothing of the slot's type.
          if (!slot.assign(Self(node, value), *_instance.objects.at(target))) {
            throw SourceError(value.where, value.text + " has no " + ShortTypeName(*slot.target));
          }
        }
        break;
      }
      case TemplateValue::Kind::Binding: {
        TemplateBinding binding;
        binding.object = _instance.objects[node];
        if (value.component) binding.component = _components[node][*value.component];
        binding.member = value.member;
        const auto& modelComponents = _description.nodes[value.modelNode].components;
        // The value names only the model's node; the component there is found by its isModel flag,
        // at the same index in both lists.
        for (size_t c = 0; c < modelComponents.size(); ++c) {
          if (modelComponents[c].isModel) binding.model = _components[value.modelNode][c];
        }
        binding.boundMember = value.boundMember;
        binding.parameter = value.parameter;
        binding.where = value.where;
        _instance.bindings.push_back(std::move(binding));
        break;
      }
    }
  }

  const TemplateDescription& _description;
  TemplateInstance& _instance;
  std::vector<std::vector<Handle<Component>>> _components;
};

}  // namespace

void TemplateBinding::SetValue(const std::any& value) const {
  void* self = nullptr;
  // A binding without a component writes to the object itself. The address is worked out anew on
  // each call, so the binding keeps handles and no raw address of the element.
  if (component.IsEmpty() && !object.IsEmpty()) {
    self = SelfFor(*member->owner, object.operator->(), *member);
  } else {
    MemberTarget target = TargetOfComponent(*component);
    self = SelfFor(target.Class(), target.Object(), *member);
  }
  member->set(self, value);
}

TemplateInstance TemplateInstantiator::Instantiate(const TemplateDescription& description,
                                                   const Handle<SceneObject>& parent, TransformKind kind) {
  TemplateInstance instance;
  Build build(description, instance);
  try {
    build.Objects(parent, kind);
    build.Components();
    std::optional<bool> rootActive = build.Values();
    if (g_binder) {
      // Bound after the last value and before activation, so a binder may overwrite plain values
      // and callbacks see the result.
      for (const auto& binding : instance.bindings) g_binder->Bind(binding);
    }
    // A template that says nothing about the root's active flag gets an active root.
    instance.root->SetActive(rootActive.value_or(true));
  } catch (...) {
    // The root is empty if its own creation failed; otherwise the objects made so far hang below
    // it and go with it.
    if (instance.root) instance.root->Destroy();
    throw;
  }
  return instance;
}

TemplateRest TemplateInstantiator::InstantiateRoot(std::shared_ptr<const TemplateDescription> description,
                                                   const Handle<SceneObject>& parent, TransformKind kind) {
  if (!description || description->nodes.empty()) throw InvalidOperationError("a template without a root");
  TemplateInstance instance;
  Build build(*description, instance);
  try {
    instance.root = SceneObject::Create(NameOf(description->Root()), parent, kind);
    instance.root->SetActive(false);
    instance.objects.push_back(instance.root);
    // Only one object is in the list yet, so the loop in Components stops after the root.
    build.Components(0);
    // Only the root's components are made, so only its own plain values can be set: the rest waits.
    build.Values(Build::Part::RootPlain);
  } catch (...) {
    if (instance.root) instance.root->Destroy();
    throw;
  }
  // The component handles go along because InstantiateRest starts a new Build, which could not
  // tell which component belongs to which entry of the description.
  return TemplateRest{std::move(description), instance.root, build.RootComponents(), kind};
}

TemplateInstance TemplateInstantiator::InstantiateRest(const TemplateRest& rest) {
  if (!rest.description || !rest.root) throw InvalidOperationError("nothing left to make of a template");
  TemplateInstance instance;
  Build build(*rest.description, instance);
  build.AdoptRoot(rest.root, rest.rootComponents);
  try {
    build.ObjectsBelowRoot(rest.kind);
    // Starts at 1: the root's components were adopted, and adding them again would double them.
    build.Components(1);
    std::optional<bool> rootActive = build.Values(Build::Part::Rest);
    if (g_binder) {
      for (const auto& binding : instance.bindings) g_binder->Bind(binding);
    }
    instance.root->SetActive(rootActive.value_or(true));
  } catch (...) {
    // The root is skipped because the caller already had it. Destroying its new direct children is
    // enough, as deeper objects go with their parents.
    for (size_t i = 1; i < instance.objects.size(); ++i) {
      if (instance.objects[i] && instance.objects[i]->Parent() == instance.root) instance.objects[i]->Destroy();
    }
    throw;
  }
  return instance;
}

void TemplateInstantiator::SetBinder(ITemplateBinder* binder) { g_binder = binder; }

void TemplateInstantiator::ServeBuiltIns(Stage& stage, TemplateLibrary& library) {
  // The library is captured by reference and used on each request, long after this call has
  // returned.
  stage.SetBuiltInTemplates([&library](std::string_view name) -> Handle<SceneObject> {
    try {
      auto found = library.FindByLastPart(name);
      if (!found) return {};
      return Instantiate(*library.Load(*found)).root;
    } catch (...) {
      // Whatever fails, including a last part shared by several templates, ends here as a log
      // entry and an empty handle.
      Log::Exception(std::current_exception());
      return {};
    }
  });
}

}  // namespace orbisk::engine
