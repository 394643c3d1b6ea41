/*
 * Keeps one table for the whole process, from an object's handle to its named values in the order
 * they were first set. Both setting and reading go through Values, which first drops the entries
 * of dead objects.
 */
#include "app/debug/tracer.h"

#include <algorithm>

namespace orbisk {

std::unordered_map<engine::Handle<engine::SceneObject>, std::vector<Tracer::TraceData>>& Tracer::Values() {
  static std::unordered_map<engine::Handle<engine::SceneObject>, std::vector<TraceData>> values;
  // This erase can free a list that GetTraceValues returned earlier, so such a pointer must not be
  // kept after its object is gone.
  std::erase_if(values, [](const auto& entry) { return !entry.first; });
  return values;
}

void Tracer::SetTraceValue(const engine::Handle<engine::SceneObject>& obj, const std::string& name, std::string value) {
  // A dead handle is turned away here, as operator[] would otherwise add an entry for it.
  if (!obj) return;
  auto& list = Values()[obj];
  auto found = std::ranges::find(list, name, &TraceData::Name);
  if (found != list.end()) {
    found->Value = std::move(value);
  } else {
    list.push_back({name, std::move(value)});
  }
}

std::string Tracer::GetTraceValue(const engine::Handle<engine::SceneObject>& obj, const std::string& name) {
  const auto* list = GetTraceValues(obj);
  if (!list) return {};
  auto found = std::ranges::find(*list, name, &TraceData::Name);
  return found != list->end() ? found->Value : std::string();
}

const std::vector<Tracer::TraceData>* Tracer::GetTraceValues(const engine::Handle<engine::SceneObject>& obj) {
  if (!obj) return nullptr;
  auto& values = Values();
  auto found = values.find(obj);
  return found != values.end() ? &found->second : nullptr;
}

}  // namespace orbisk
