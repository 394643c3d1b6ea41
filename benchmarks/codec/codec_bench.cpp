// Reading the two largest things the server sends, a full 60 × 40 area of the map and a large snapshot of a
// player's state, with our codec and with protoc's stock C++ code over the same bytes. Both build a fresh record
// per read on a warm heap; the ratio is taken within the run, median of processor time against median. The repetitions
// of the four runs are interleaved in a random order, so that a change in the machine's load between them does not land
// on one side of a ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "login.pb.h"
#include "map.pb.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "support/figures.h"

namespace orbisk::bench {
namespace {

Ref<UserId> User(std::int64_t id) {
  auto user = MakeRef<UserId>();
  user->Id = id;
  return user;
}

Ref<AllianceId> Alliance(std::int32_t id) {
  auto alliance = MakeRef<AllianceId>();
  alliance->KingdomId = 1;
  alliance->Id = id;
  return alliance;
}

// Every cell of the area taken: a lord's city in every third, with its name, alliance and owner; monsters and
// resource fields between them, as a crowded part of the kingdom looks.
Bytes FullArea() {
  CompressedKingdomObjectsResponse area;
  for (std::int32_t a = 1; a <= 24; ++a) {
    auto info = MakeRef<AllianceInfoCropped>();
    info->AllianceName = "Alliance of the " + std::to_string(a) + "th Banner";
    info->AllianceTag = "A" + std::to_string(a);
    info->AllianceId = Alliance(a);
    info->ActualKingdom = 1;
    area.AllianceInfos.push_back(info);
    area.AllianceIds.push_back(Alliance(a));
  }
  for (int kind = 0; kind < 12; ++kind) area.MonsterKinds.push_back("monster_kind_" + std::to_string(kind));
  for (std::int32_t y = 0; y < 40; ++y) {
    auto row = MakeRef<CompressedKingdomObjectsRow>();
    for (std::int32_t x = 0; x < 60; ++x) {
      auto cell = MakeRef<CompressedKingdomCellObject>();
      const std::int32_t n = y * 60 + x;
      switch (n % 3) {
        case 0:
          cell->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
          cell->ObjectLevel = 1 + n % 25;
          cell->CityName = "Lord " + std::to_string(n) + "'s keep";
          cell->CityAllianceId = 1 + n % 24;
          cell->ShouldShowCityShield = n % 7 == 0;
          cell->CityOwnerId = User(100000 + n);
          break;
        case 1:
          cell->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::Monster);
          cell->ObjectLevel = 1 + n % 10;
          cell->MonsterKindId = n % 12;
          cell->MonsterHealth = 1000ull * static_cast<std::uint64_t>(1 + n % 10);
          break;
        default:
          cell->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
          cell->ObjectLevel = 1 + n % 5;
          cell->GeneratorKind = 1 + n % 4;
          break;
      }
      row->Cells.push_back(cell);
    }
    area.Rows.push_back(row);
  }
  return OurSerializer::Serialize(area);
}

// A player well into the game: hundreds of items and timers, fifty marches, a full public record.
Bytes LargeSnapshot() {
  UserFullState state;
  state.CityLocation = MakeRef<KingdomLocation>();
  state.CityLocation->X = 210;
  state.CityLocation->Y = 377;
  state.ServerTime = 638'700'000'000'000'000;
  state.MyKingdom = 1;
  state.CityName = "Aldric's hold";
  state.NumberOfCompletedQuests = 140;
  state.Inventory = MakeRef<InventoryItems>();
  for (int i = 0; i < 600; ++i) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = "item_" + std::to_string(i);
    item->Count = static_cast<std::uint64_t>(1 + i % 90);
    item->LastUpdate = 638'700'000'000'000'000 + i;
    state.Inventory->Items.push_back(item);
  }
  for (int i = 0; i < 400; ++i) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = MakeRef<TimerId>();
    timer->Id->Id = "timer-" + std::to_string(i);
    timer->StartTime = 638'700'000'000'000'000;
    timer->FinishTime = 638'700'000'000'000'000 + 36'000'000'000ll * (1 + i % 12);
    timer->BoostSeconds = static_cast<std::uint64_t>(i % 60);
    timer->TimerKind = i % 2 ? TimerKind::BuildTimer : TimerKind::TrainTimer;
    state.Timers.push_back(timer);
  }
  for (int i = 0; i < 50; ++i) {
    auto march = MakeRef<MarchInfo>();
    march->MarchId = MakeRef<MarchId>();
    march->MarchId->Id = MakeRef<ProtoGuid>();
    march->MarchId->Id->FirstPart = 0x1234'5678'0000 + i;
    march->MarchId->Id->SecondPart = 0x9abc'def0'0000 + i;
    march->MarchId->UserId = User(7);
    march->MarchKind = 1 + i % 4;
    march->MarchState = 1;
    march->SourceLocation = state.CityLocation;
    march->DestinationLocation = MakeRef<KingdomLocation>();
    march->DestinationLocation->X = 200 + i;
    march->DestinationLocation->Y = 360 + i % 30;
    march->TimerInfo = state.Timers[static_cast<size_t>(i)];
    state.Marches.push_back(march);
  }
  return OurSerializer::Serialize(state);
}

const Bytes& AreaBytes() {
  static const Bytes bytes = FullArea();
  return bytes;
}
const Bytes& SnapshotBytes() {
  static const Bytes bytes = LargeSnapshot();
  return bytes;
}

template <class T>
void Ours(benchmark::State& run, const Bytes& bytes) {
  for (auto _ : run) {
    auto record = OurSerializer::Deserialize<T>(ByteView(bytes.data(), bytes.size()));
    benchmark::DoNotOptimize(record.Get());
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes.size()));
}

template <class T>
void Stock(benchmark::State& run, const Bytes& bytes) {
  for (auto _ : run) {
    T record;
    // Partial: our reader does not check required fields either.
    if (!record.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) run.SkipWithError("unread");
    benchmark::DoNotOptimize(record);
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * bytes.size()));
}

void AreaOurs(benchmark::State& run) { Ours<CompressedKingdomObjectsResponse>(run, AreaBytes()); }
void AreaStock(benchmark::State& run) { Stock<protocol::CompressedKingdomObjectsResponse>(run, AreaBytes()); }
void SnapshotOurs(benchmark::State& run) { Ours<UserFullState>(run, SnapshotBytes()); }
void SnapshotStock(benchmark::State& run) { Stock<protocol::UserFullState>(run, SnapshotBytes()); }

// Many short repetitions rather than a few long ones: on a shared machine a repetition's time moves with the load,
// and the median of many interleaved ones moves less. Each repetition first reads for a while unmeasured, so that
// it starts on a heap that its own reads have warmed, not the other side's.
constexpr int kRepetitions = 40;
constexpr double kSecondsPerRepetition = 0.2;
constexpr double kWarmUpSeconds = 0.05;
void Steady(benchmark::internal::Benchmark* run) {
  run->Repetitions(kRepetitions)->MinTime(kSecondsPerRepetition)->MinWarmUpTime(kWarmUpSeconds);
  run->ReportAggregatesOnly(true);
}
BENCHMARK(AreaOurs)->Apply(Steady);
BENCHMARK(AreaStock)->Apply(Steady);
BENCHMARK(SnapshotOurs)->Apply(Steady);
BENCHMARK(SnapshotStock)->Apply(Steady);

// Keeps the median of each benchmark while the console shows them all. The median is of the processor time: the
// reads run on one thread, so on an idle machine it is the real time, and on a loaded one it leaves out the time
// that the thread waited for a processor, which can be as long as the reads themselves.
class MedianKeeper final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace
}  // namespace orbisk::bench

int main(int argc, char** argv) {
  using namespace orbisk::bench;
  // Interleaved unless the command line says otherwise; a later flag wins.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  MedianKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  std::printf("\nThe area is %zu bytes, the snapshot %zu.\n", AreaBytes().size(), SnapshotBytes().size());
  auto ratio = [&](const char* ours, const char* stock) {
    const auto a = keeper.medians.find(ours), b = keeper.medians.find(stock);
    return a == keeper.medians.end() || b == keeper.medians.end() ? NAN : a->second / b->second;
  };
  Figures figures;
  figures.AtMost("reading a full 60 x 40 area, against the stock code", ratio("AreaOurs", "AreaStock"), 0.75, "x");
  figures.AtMost("reading a large snapshot, against the stock code", ratio("SnapshotOurs", "SnapshotStock"), 0.75, "x");
  return figures.Print();
}
