// Tracer: named text values that code hangs on a scene object for the developers to read (a view's state, the
// last request it made). Values of an object that is gone are dropped when next looked at. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace orbisk {

class Tracer {
 public:
  struct TraceData {
    std::string Name, Value;
  };

  // Replaces the value of that name, or adds it after the object's others.
  static void SetTraceValue(const engine::Handle<engine::SceneObject>& obj, const std::string& name, std::string value);
  // The value of the first entry of that name; empty when the object has none.
  static std::string GetTraceValue(const engine::Handle<engine::SceneObject>& obj, const std::string& name);
  // The object's values in the order they were first set; null when it has none.
  static const std::vector<TraceData>* GetTraceValues(const engine::Handle<engine::SceneObject>& obj);

 private:
  static std::unordered_map<engine::Handle<engine::SceneObject>, std::vector<TraceData>>& Values();
};

}  // namespace orbisk
