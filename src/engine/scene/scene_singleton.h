// SceneSingleton<T>: a component of which one instance per type is wanted, reached through Instance().
//
// Instance() finds an active one in the loaded scenes, or instantiates the built-in template named after T, or makes
// a new object named after T with a T on it; the instance is kept across scene loads. A second T that is created
// while an instance exists logs an error and destroys its own object. Once the instance itself has been destroyed,
// Instance() gives an empty handle for the rest of the stage, so that nothing is made again while the client shuts
// down. A rejected second instance being destroyed changes nothing.
//
//   class Music final : public SceneSingleton<Music> { ... };
//
// Derived classes put their set-up in OnInstanceCreated and their tear-down in OnInstanceDestroyed, which run only
// for the instance. The state is the stage's, one set per T.
#pragma once

#include <string>

#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object_helpers.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

template <class T>
class SceneSingleton : public Component {
 public:
  // True while the instance exists.
  static bool HasInstance() { return !State().instance.IsEmpty(); }

  static Handle<T> Instance() {
    auto& state = State();
    if (state.isDestroying) return {};
    if (state.instance.IsEmpty()) {
      state.instance = FindInstance();
      if (state.instance.IsEmpty()) Log::Error("GetInstance for " + TypeName() + " returned null!");
    }
    return state.instance;
  }

 protected:
  SceneSingleton() = default;

  virtual void OnInstanceCreated() {}
  virtual void OnInstanceDestroyed() {}

  static Handle<T> FindInstance() {
    engine::Stage& stage = engine::Stage::Current();
    if (auto found = stage.FindObjectOfType<T>()) return found;
    std::string name = TypeName();
    Log::Message("Creating instance of " + name);
    Handle<T> made;
    if (auto copy = stage.InstantiateBuiltIn(name)) {
      made = copy->template GetComponent<T>();
      copy->SetName(name);
      copy->KeepAcrossLoads();
    } else {
      auto object = SceneObject::Create(name);
      made = object->template AddComponent<T>();
      object->KeepAcrossLoads();
    }
    return made;
  }

  void OnCreated() final {
    auto& state = State();
    Handle<T> self = HandleOf(static_cast<T&>(*this));
    if (state.instance.IsEmpty()) {
      state.instance = self;
      Object().KeepAcrossLoads();
      OnInstanceCreated();
    } else if (state.instance != self) {
      Log::Error("Another instance of " + ClassName() + " at " + Hierarchy(ObjectHandle()) +
                 "  is trying to replace existing instance at " + Hierarchy(state.instance->ObjectHandle()));
      Object().Destroy();
    }
  }

  void OnDestroyed() final {
    auto& state = State();
    if (state.instance != HandleOf(static_cast<T&>(*this))) return;
    state.isDestroying = true;
    state.instance.Reset();
    OnInstanceDestroyed();
  }

 private:
  struct Slot {
    Handle<T> instance;
    bool isDestroying = false;  // the instance has been destroyed; never cleared
  };
  static Slot& State() { return Stage::Current().Local<Slot>(); }
  static std::string TypeName() { return BareClassName(typeid(T)); }
};

}  // namespace orbisk::engine
