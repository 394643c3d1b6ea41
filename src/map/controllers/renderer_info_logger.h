// RendererInfoLogger: a diagnosis aid for templates: once started, logs how its object's picture is shaded.
#pragma once

#include <span>
#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace StringExtensions {
// "(null)" for no array; otherwise begin, the items joined by separator, and end.
std::string ToDebugString(const std::span<const std::string>* items, const std::string& begin,
                          const std::string& separator, const std::string& end);
}  // namespace StringExtensions

class RendererInfoLogger : public engine::Component {
 public:
  static void Describe(engine::Members<RendererInfoLogger>&) {}
  // The line it logs for its object.
  std::string Report() const;

 protected:
  void OnStart() override;
};

}  // namespace orbisk
