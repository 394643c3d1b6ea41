// MapViewAllianceEdgeComponent: one border piece of an alliance hall's territory: which piece it is and at which
// cell it stands.
#pragma once

#include <cstdint>
#include <string>

#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class MapViewAllianceEdgeComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewAllianceEdgeComponent>& members);

  std::string Path;
  std::int32_t X = 0;
  std::int32_t Y = 0;

  Vector3 localPosition() const;
};

}  // namespace orbisk
