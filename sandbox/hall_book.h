// HallBook: the alliance halls of each kingdom, kept by the world's store: who holds each, its tax and when that last
// changed, the resources its tax has gathered, the armies stationed in it and the convoys it has sent out. On first
// use the sandbox's own alliance holds the first hall of the first kingdom, with a full storage and two of its
// members' armies stationed there, three other alliances hold the next three, and the rest stand free; in another
// kingdom the alliances of that kingdom hold the first halls. An alliance that a player founds takes the first free
// hall. The halls' shields follow the calendar's cycle until a cheat sets them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

class AllianceBook;

class HallBook {
 public:
  struct Hall {
    std::int32_t Id = 0;
    Ref<AllianceId> Holder;
    std::int32_t Tax = 0;
    std::int64_t TaxChangedTicks = 0;
    Ref<LootBag> Storage;
    std::vector<Ref<AHReinforcementEntry>> Reinforcements;
    // The convoys sent from the hall, as long as they are under way.
    std::vector<Ref<MarchId>> Convoys;

    template <class V>
    void Fields(V&& field) {
      field(1, Id);
      field(2, Holder);
      field(3, Tax);
      field(4, TaxChangedTicks);
      field(5, Storage);
      field(6, Reinforcements);
      field(7, Convoys);
    }
  };

  // The tax of a hall that nobody has changed.
  static constexpr std::int32_t kFirstTax = 5;

  // Every hall of the kingdom by id, one for each of the game data's, seeded on first use.
  std::map<std::int32_t, Hall>& Halls(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom);
  // The kingdom's hall of that id; none for an id the game data lacks.
  Hall* Find(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom, std::int32_t id);
  // The first hall of the kingdom that the alliance holds, or none.
  Hall* HeldBy(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom, const AllianceId& alliance);
  // The kingdom's first free hall passes to the alliance (PassTo); none when all are held.
  Hall* Grant(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom, const Ref<AllianceId>& alliance);
  // The hall passes to the alliance, granted or taken by force: the first tax, an empty storage, no armies stationed
  // and no convoys of its own on the way.
  static void PassTo(Hall& hall, const AllianceId& alliance);

  // The state a cheat set for every hall, or none while the calendar's cycle rules.
  std::optional<AllianceHallState>& StateSet() noexcept { return _state; }

  template <class V>
  void Fields(V&& field) {
    field(1, _halls);
    field(2, _state);
    field(3, _elsewhere);
  }

 private:
  void Seed(const GDBundle& data, AllianceBook& alliances, std::int32_t kingdom, std::map<std::int32_t, Hall>& halls);

  // The first kingdom's halls, and those of the others by kingdom.
  std::map<std::int32_t, Hall> _halls;
  std::map<std::int32_t, std::map<std::int32_t, Hall>> _elsewhere;
  std::optional<AllianceHallState> _state;
};

}  // namespace orbisk::sandbox
