// Every member that a view-model lists in its table is named by a template of the content folder or marked as meant
// for code (`.ForCode()` in Describe); and a raised name that the table lacks is an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/members/action_name.h"
#include "engine/members/member_registry.h"
#include "engine/scene/component_types.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"
#include "support/build_paths.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/binder.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {
namespace {

using engine::ClassInfo;
using engine::TemplateDescription;
using engine::TemplateNode;
using engine::TemplateValue;

// The names each class's own members are named by in the templates, keyed by the class that declares them.
using Named = std::map<const ClassInfo*, std::set<std::string>>;

// Whether the class is a registered component that converts to T.
template <class T>
bool Is(const ClassInfo& info) {
  const auto* entry = engine::ComponentTypes::Find(info.Type());
  if (!entry || !entry->throwPointer) return false;
  try {
    entry->throwPointer();
  } catch (const T*) {
    return true;
  } catch (...) {
  }
  return false;
}

const ClassInfo* ViewModelOf(const TemplateNode& node) {
  for (const auto& component : node.components) {
    if (Is<BindableBehaviour>(*component.info)) return component.info;
  }
  return nullptr;
}

// Records `name` for the class of `model`'s lineage that declares it as a property, an action or a field.
void NameMember(const ClassInfo& model, const std::string& name, Named& named) {
  if (auto found = model.FindProperty(name)) {
    named[found.info->owner].insert(name);
  } else if (auto action = model.FindAction(name)) {
    named[action.info->owner].insert(name);
  } else if (auto field = model.FindField(name)) {
    named[field.info->owner].insert(name);
  }
}

// What one template names: attributes set on components, bindings and actions read from models, and the members
// that binders written as elements name on the view-model they find (their target, else the nearest above).
void Collect(const TemplateDescription& description, Named& named, std::set<const ClassInfo*>& models) {
  const auto& nodes = description.nodes;
  auto modelOf = [&](size_t node) -> const ClassInfo* {
    for (std::optional<size_t> at = node; at; at = nodes[*at].parent) {
      for (const auto& component : nodes[*at].components) {
        if (component.isModel) return component.info;
      }
    }
    return nullptr;
  };
  for (size_t index = 0; index < nodes.size(); ++index) {
    const TemplateNode& node = nodes[index];
    if (const ClassInfo* model = ViewModelOf(node)) models.insert(model);
    bool isBinder = false;
    for (const auto& component : node.components) isBinder = isBinder || Is<Binder>(*component.info);
    const TemplateValue* member = nullptr;
    const TemplateValue* target = nullptr;
    for (const TemplateValue& value : node.values) {
      if (value.member) named[value.member->owner].insert(value.member->name);
      if (value.kind == TemplateValue::Kind::Binding) {
        if (const ClassInfo* model = modelOf(value.modelNode)) NameMember(*model, value.boundMember, named);
      } else if (const auto* action = std::any_cast<engine::ActionName>(&value.value)) {
        if (const ClassInfo* model = modelOf(value.modelNode)) NameMember(*model, action->name, named);
      }
      if (isBinder && value.attribute == "member") member = &value;
      if (isBinder && value.attribute == "target" && value.kind == TemplateValue::Kind::Reference) target = &value;
    }
    if (!member) continue;
    const auto* name = std::any_cast<std::string>(&member->value);
    if (!name || name->empty()) continue;
    const ClassInfo* found = nullptr;
    if (target) {
      found = ViewModelOf(nodes[target->targets.at(0)]);
    } else {
      for (std::optional<size_t> at = index; at && !found; at = nodes[*at].parent) found = ViewModelOf(nodes[*at]);
    }
    if (found) NameMember(*found, *name, named);
  }
}

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test_paths::TemplatesDir())) {
    if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() == "Parts") continue;
    names.push_back(
        std::filesystem::relative(entry.path(), test_paths::TemplatesDir()).replace_extension().generic_string());
  }
  return names;
}

TEST(TemplateMembers, EveryMemberOfAViewModelIsNamedByATemplateOrMarkedForCode) {
  engine::TemplateLibrary library{test_paths::TemplatesDir()};
  Named named;
  std::set<const ClassInfo*> models;
  for (const auto& name : TemplateNames()) Collect(*library.Load(name), named, models);
  ASSERT_GT(models.size(), 50u);

  std::set<const ClassInfo*> classes;
  for (const ClassInfo* model : models) {
    for (const auto& ancestor : model->Lineage()) {
      if (Is<BindableBehaviour>(*ancestor.info)) classes.insert(ancestor.info);
    }
  }
  std::map<std::string, std::vector<std::string>> unnamed;
  for (const ClassInfo* info : classes) {
    const auto& names = named[info];
    auto check = [&](const std::string& member, bool forCode) {
      if (!forCode && !names.contains(member)) unnamed[info->Name()].push_back(member);
    };
    for (const auto& field : info->Fields()) check(field.name, field.forCode);
    for (const auto& property : info->Properties()) check(property.name, property.forCode);
    for (const auto& action : info->Actions()) check(action.name, action.forCode);
  }
  std::string report;
  for (const auto& [model, members] : unnamed) {
    report += "\n  " + model + ":";
    for (const auto& member : members) report += " " + member;
  }
  EXPECT_TRUE(unnamed.empty()) << "No template names these members. Name each in its template, or mark it "
                                  ".ForCode() in Describe when only code reads it:"
                               << report;
}

// A button's click carries no argument, so the action it names must take none; one that takes a parameter throws
// when the button is pressed.
TEST(TemplateMembers, EveryButtonsClickNamesAnActionThatTakesNoArgument) {
  engine::TemplateLibrary library{test_paths::TemplatesDir()};
  std::vector<std::string> wrong;
  size_t clicks = 0;
  for (const auto& name : TemplateNames()) {
    const TemplateDescription& description = *library.Load(name);
    for (const TemplateNode& node : description.nodes) {
      for (const TemplateValue& value : node.values) {
        const auto* action = std::any_cast<engine::ActionName>(&value.value);
        if (!action || value.attribute != "click") continue;
        ++clicks;
        for (const auto& component : description.nodes[value.modelNode].components) {
          if (!component.isModel) continue;
          auto found = component.info->FindAction(action->name);
          if (found && found.info->parameter)
            wrong.push_back(name + ": " + component.info->Name() + "." + action->name);
        }
      }
    }
  }
  ASSERT_GT(clicks, 500u);
  EXPECT_TRUE(wrong.empty()) << "These clicks name actions that take a parameter:\n  " << testing::PrintToString(wrong);
}

// A view-model whose table lists one property, and which holds its binders back while `held`.
struct RaisingModel : BindableBehaviour {
  static void Describe(engine::Members<RaisingModel>& members) { members.Property("Count", &RaisingModel::count); }
  bool BindingHeld() const override { return held; }
  int count = 0;
  bool held = false;
};

// Records every value of an int member it binds.
struct CountProbe : Binder {
  static void Describe(engine::Members<CountProbe>& members) { members.Base<Binder>(); }
  std::vector<int> shown;

 protected:
  void Resolve() override { _get = FindGetter<int>(true); }
  void Bind(bool) override { shown.push_back(_get()); }
  std::function<int()> _get;
};

}  // namespace
}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::RaisingModel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::CountProbe)

namespace orbisk::ui_test {
namespace {

class RaisedNames : public UiTest {};

TEST_F(RaisedNames, ANameOutsideTheTableIsAnError) {
  auto object = engine::SceneObject::Create("Model");
  auto model = object->AddComponent<RaisingModel>();
  model->RaisePropertyChanged("Count");
  model->RaisePropertyChanged(BindableBehaviour::All);
  EXPECT_TRUE(log.Errors().empty());
#ifndef NDEBUG
  log.ExpectErrors(1);
  model->RaisePropertyChanged("Cuont");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors().front().find("'Cuont'"), std::string::npos) << log.Errors().front();
#endif
  object->Destroy();
}

TEST_F(RaisedNames, AHeldModelBindsNothingUntilItLetsGo) {
  auto object = engine::SceneObject::Create("Model");
  auto model = object->AddComponent<RaisingModel>();
  model->held = true;
  auto child = engine::SceneObject::Create("Probe", object);
  child->SetActive(false);
  auto probe = child->AddComponent<CountProbe>();
  probe->member = "Count";
  child->SetActive(true);
  model->count = 1;
  model->RaisePropertyChanged("Count");
  model->MakeBindReadyAndRebindAll();
  EXPECT_TRUE(probe->shown.empty());
  model->held = false;
  model->count = 2;
  model->RebindAll();
  EXPECT_EQ(probe->shown, std::vector<int>{2});
  object->Destroy();
}

}  // namespace
}  // namespace orbisk::ui_test
