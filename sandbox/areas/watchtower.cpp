// The watchtower's search: the objects of one kind and level within the player's watch radius around the city,
// nearest first, ten to a page. A city found names its lord; a field, lair or ruin names nobody.
#include <algorithm>
#include <cmath>
#include <vector>

#include "protocol/map/kingdom_geometry.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kingdom_map.h"

namespace orbisk::sandbox {

namespace {

constexpr std::uint32_t kPageSize = 10;
// The farthest a search looks, whatever the boosts say.
constexpr std::int64_t kMaxRadius = 100;

bool Matches(const KingdomCellObjectRpc& object, const WatchTowerRequest& request) {
  if (object.ObjectType != request.ObjectType) return false;
  if (request.Range &&
      (object.ObjectLevel < request.Range->MinimalLevel || object.ObjectLevel > request.Range->MaximalLevel)) {
    return false;
  }
  const auto type = static_cast<KingdomCellObjectType>(object.ObjectType);
  if (type != KingdomCellObjectType::ResourceGenerator && type != KingdomCellObjectType::RuinResourceGenerator) {
    return true;
  }
  // A lair is a field held by monsters; a field of a kind is one that makes that resource (any, for kind 0).
  const bool lair = object.MonsterKindId != 0;
  if (request.GeneratorIsMonsterHideout) return lair;
  return !lair && (request.GeneratorKind == 0 || object.GeneratorKind == request.GeneratorKind);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Watchtower) {
  table.On<rpc::GetWatchTowerObjects>([](CallContext& call, const WatchTowerRequest& request) {
    auto& player = call.CurrentPlayer();
    auto& kingdom = call.World().KingdomOf(player);
    kingdom.NoteCity(player);
    WatchTowerObjects reply;
    if (!player.State || !player.State->CityLocation) return reply;
    const KingdomLocation city = *player.State->CityLocation;
    const auto radius = std::min<std::int64_t>(
        kMaxRadius, static_cast<std::int64_t>(BoostValue(player, BoostKind::WatchTowerRangeValue)));
    struct Found {
      double distance;
      Ref<WatchTowerObject> object;
    };
    std::vector<Found> found;
    for (std::int64_t dy = -radius; dy <= radius; ++dy) {
      for (std::int64_t dx = -radius; dx <= radius; ++dx) {
        KingdomLocation at;
        at.X = static_cast<std::int32_t>(city.X + dx);
        at.Y = static_cast<std::int32_t>(city.Y + dy);
        if (at.X < 0 || at.Y < 0 || at.X >= KingdomGeometry::MapWidth || at.Y >= KingdomGeometry::MapHeight) continue;
        if ((at.X == city.X && at.Y == city.Y) || dx * dx + dy * dy > radius * radius) continue;
        const auto object = kingdom.ObjectFor(player.Account.Id, at.X, at.Y);
        if (!object || !Matches(*object, request)) continue;
        auto entry = MakeRef<WatchTowerObject>();
        entry->ObjectType = object->ObjectType;
        entry->GeneratorKind = object->GeneratorKind;
        entry->ObjectLevel = object->ObjectLevel;
        entry->MonsterKindId = object->MonsterKindId;
        entry->MonsterHealth = object->MonsterHealth;
        // A field holds what is left in it now, as its details say.
        if (object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator))
          entry->ResourcesAmount = FieldNow(call.World(), kingdom, at).Left;
        entry->Location = MakeRef<KingdomLocation>(at);
        entry->CityAllianceId = object->CityAllianceId;
        entry->MarchAllianceId = object->MarchAllianceId;
        entry->ContextAllianceInfo = object->ContextAllianceInfoCropped;
        if (object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity)) {
          const auto owner = kingdom.CityOwnerAt(at.X, at.Y);
          auto* lord = owner ? call.World().FindPlayer(*owner) : nullptr;
          if (lord && lord->State && lord->State->UserInfo) {
            entry->UserInfo = lord->State->UserInfo;
          } else {
            entry->UserInfo = KingdomMap::LordOf(*object, at);
          }
        }
        found.push_back({KingdomGeometry::DistanceTo(city, at), entry});
      }
    }
    std::ranges::stable_sort(found, [](const Found& a, const Found& b) { return a.distance < b.distance; });
    reply.TotalFound = static_cast<std::uint32_t>(found.size());
    reply.PagesCount = (reply.TotalFound + kPageSize - 1) / kPageSize;
    const std::size_t first = static_cast<std::size_t>(request.PageNumber) * kPageSize;
    for (std::size_t i = first; i < found.size() && i < first + kPageSize; ++i)
      reply.Objects.push_back(found[i].object);
    return reply;
  });
}

}  // namespace orbisk::sandbox
