// Binders that show and hide scene objects, or enable components, by a bound value.
//
//   SceneObjectBooleanBinder   trueObject shown exactly when the value, falseObject exactly when not
//   SceneObjectEnableBinder    sceneObject shown exactly when the value (inverted by revert)
//   SceneObjectsBooleanBinder  the targets of its cases with value "true" shown when the value, "false" when not
//   SceneObjectEnumBinder      the targets of the cases naming the enum value shown, the other targets hidden
//   SceneObjectStateBinder     the target of the case at the bound index shown, the others hidden
//   SceneObjectStringBinder    equals shown exactly when the value is `comparison`, notEquals exactly when not
//   StringEqualBinder          the targets of the cases whose value is the bound string shown, the rest hidden
//   BehaviourEnabledBooleanBinder  trueBehaviour enabled exactly when the value, falseBehaviour exactly when not
//
// With disableObjectsOnCreate, the objects start hidden until the first bind. Empty references are skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/binders/binder_case.h"
#include "ui/binding/binder.h"

namespace orbisk {

// The base of the binders of a boolean member.
class BooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<BooleanBinder>& members);

 protected:
  BooleanBinder() = default;
  BooleanBinder(const BooleanBinder&) = default;
  void Resolve() override;
  // The bound value; InvalidOperationError without a getter.
  bool Value() const;

 private:
  std::function<bool()> _get;
};

class SceneObjectBooleanBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<SceneObjectBooleanBinder>& members);
  engine::Handle<engine::SceneObject> trueObject, falseObject;
  bool disableObjectsOnCreate = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
};

class SceneObjectEnableBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<SceneObjectEnableBinder>& members);
  engine::Handle<engine::SceneObject> sceneObject;
  bool revert = false;
  bool disableObjectsOnCreate = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
};

class SceneObjectsBooleanBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<SceneObjectsBooleanBinder>& members);
  bool disableObjectsOnCreate = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::vector<engine::Handle<BinderCase>> _cases;
};

class BehaviourEnabledBooleanBinder : public BooleanBinder {
 public:
  static void Describe(engine::Members<BehaviourEnabledBooleanBinder>& members);
  engine::Handle<engine::Component> trueBehaviour, falseBehaviour;

 protected:
  void Bind(bool init) override;
};

class SceneObjectEnumBinder : public Binder {
 public:
  static void Describe(engine::Members<SceneObjectEnumBinder>& members);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::optional<std::string>()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
};

class SceneObjectStateBinder : public Binder {
 public:
  static void Describe(engine::Members<SceneObjectStateBinder>& members);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<int32_t()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
};

class SceneObjectStringBinder : public Binder {
 public:
  static void Describe(engine::Members<SceneObjectStringBinder>& members);
  engine::Handle<engine::SceneObject> equals, notEquals;
  std::string comparison;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
};

class StringEqualBinder : public Binder {
 public:
  static void Describe(engine::Members<StringEqualBinder>& members);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
};

}  // namespace orbisk
