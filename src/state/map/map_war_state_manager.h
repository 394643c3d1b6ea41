// MapWarStateManager: whether the player is at war (a war march of their own under way, or an attack coming), which
// picks the world music. It holds nothing; every answer is computed when asked.
#pragma once

#include "protocol/messages.h"

namespace orbisk {

class MapContext;

class MapWarStateManager {
 public:
  explicit MapWarStateManager(MapContext& context) : _context(context) {}

  bool IsInWarState() const { return HasWarMarches() || HasIncomingAttacks(); }
  bool HasWarMarches() const;
  bool HasIncomingAttacks() const;
  static bool IsWarMarch(const MarchInfo& info);

 private:
  MapContext& _context;
};

}  // namespace orbisk
