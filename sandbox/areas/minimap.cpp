// What the mini-map asks: the watch tower's searches. A search looks around the player's city, over a square of
// kReach cells each way (twice as many rows, which lie half as deep), for objects of the asked type, generator and
// level range; a search for monster lairs finds the resource fields that monsters hold, the other searches of
// resource fields leave those out. The nearest come first, at most kPageSize of them, as one page.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

namespace {

using Type = KingdomCellObjectType;

constexpr std::int32_t kReach = 40;
constexpr std::size_t kPageSize = 120;

bool Matches(const WatchTowerRequest& request, const KingdomCellObjectRpc& object) {
  if (object.ObjectType != request.ObjectType) return false;
  if (request.Range &&
      (object.ObjectLevel < request.Range->MinimalLevel || object.ObjectLevel > request.Range->MaximalLevel))
    return false;
  const auto type = static_cast<Type>(object.ObjectType);
  if (type != Type::ResourceGenerator && type != Type::RuinResourceGenerator) return true;
  const bool held = object.MonsterKindId != 0;
  if (request.GeneratorIsMonsterHideout) return held;
  if (held) return false;
  return request.GeneratorKind == 0 || object.GeneratorKind == request.GeneratorKind;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(MiniMap) {
  table.On<rpc::GetWatchTowerObjects>([](CallContext& call, const WatchTowerRequest& request) {
    WatchTowerObjects reply;
    const auto& state = call.CurrentPlayer().State;
    const auto& home = state ? state->CityLocation : Ref<KingdomLocation>();
    if (!home) return reply;
    struct Found {
      std::int64_t distance;
      Ref<WatchTowerObject> object;
    };
    std::vector<Found> found;
    auto& kingdom = call.World().Kingdom();
    for (std::int32_t y = home->Y - 2 * kReach; y <= home->Y + 2 * kReach; ++y) {
      for (std::int32_t x = home->X - kReach; x <= home->X + kReach; ++x) {
        const auto object = kingdom.ObjectAt(x, y);
        if (!object || !Matches(request, *object)) continue;
        auto result = MakeRef<WatchTowerObject>();
        result->ObjectType = object->ObjectType;
        result->GeneratorKind = object->GeneratorKind;
        result->ObjectLevel = object->ObjectLevel;
        result->MonsterKindId = object->MonsterKindId;
        result->Location = MakeRef<KingdomLocation>();
        result->Location->X = x;
        result->Location->Y = y;
        const std::int64_t dx = x - home->X, dy = (y - home->Y) / 2;
        found.push_back({dx * dx + dy * dy, std::move(result)});
      }
    }
    std::ranges::stable_sort(found, {}, &Found::distance);
    reply.TotalFound = static_cast<std::uint32_t>(found.size());
    reply.PagesCount = 1;
    for (std::size_t i = 0; i < std::min(found.size(), kPageSize); ++i) reply.Objects.push_back(found[i].object);
    return reply;
  });
}

}  // namespace orbisk::sandbox
