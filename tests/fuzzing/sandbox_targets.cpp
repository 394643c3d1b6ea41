// Bytes the sandbox reads from outside: the store's notice of a purchase, and the rows of its world's database.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/errors.h"
#include "core/wall_clock.h"
#include "fuzzing/fuzz_targets.h"
#include "sandbox/account_store.h"
#include "sandbox/bank_desk.h"
#include "sandbox/call_context.h"
#include "sandbox/game_data_source.h"
#include "sandbox/handler_sets.h"
#include "sandbox/kept_record.h"
#include "sandbox/methods.h"
#include "sandbox/outbox.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "sandbox/store_desk.h"
#include "support/build_paths.h"

namespace orbisk::fuzzing {
namespace {

using sandbox::StoreDesk;

std::string_view AsText(Input bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

Sample Bytes(std::string_view text) { return Sample(text.begin(), text.end()); }

// The authorization header, the offer and the instance, separated by NUL bytes. A notice that reads names a token
// and reads again, to the same notice, from the fields written back in their plain form; a refusal is a 400 or 401.
void RunStoreNotice(Input bytes) {
  const std::string_view text = AsText(bytes);
  const auto first = text.find('\0');
  const auto second = first == std::string_view::npos ? first : text.find('\0', first + 1);
  const std::string_view authorization = text.substr(0, first);
  const std::string_view offer =
      first == std::string_view::npos ? std::string_view() : text.substr(first + 1, second - first - 1);
  const std::string_view instance = second == std::string_view::npos ? std::string_view() : text.substr(second + 1);

  const auto read = StoreDesk::Read(authorization, offer, instance);
  if (const auto* refusal = std::get_if<StoreDesk::Refusal>(&read)) {
    if ((refusal->Status != 400 && refusal->Status != 401) || refusal->Why.empty()) Broken();
    return;
  }
  const auto& notice = std::get<StoreDesk::Notice>(read);
  if (notice.Token.empty()) Broken();
  const auto again = StoreDesk::Read("Bearer " + notice.Token, std::to_string(notice.OfferId),
                                     sandbox::BankDesk::Key(notice.Instance));
  const auto* same = std::get_if<StoreDesk::Notice>(&again);
  if (!same || same->Token != notice.Token || same->OfferId != notice.OfferId ||
      same->Instance.FirstPart != notice.Instance.FirstPart || same->Instance.SecondPart != notice.Instance.SecondPart)
    Broken();
}

std::vector<Sample> StoreNoticeSamples() {
  using namespace std::string_view_literals;
  return {Bytes("Bearer 3f9a1c\0"
                "12\0"
                "-4611686018427387904-77"sv),
          Bytes("Bearer t\0"
                "7\0"
                "0-0"sv),
          Bytes("Basic abc\0"
                "1\0"
                "1-1"sv)};
}

// One world for every input: what is read is put back to the new world's state before the next.
struct RowWorld {
  sandbox::GameDataSource gameData{test_paths::GdBundle()};
  ManualWallClock clock{DateTime(2026, 12, 1)};
  sandbox::AccountStore accounts;
  sandbox::SandboxWorld world{accounts, gameData, clock};
};

RowWorld& Rows() {
  static RowWorld rows;
  return rows;
}

// The number of table rows the world keeps, kingdoms included once the first is made.
int TableCount(sandbox::SandboxWorld& world) {
  int count = 0;
  world.ForEachTable([&](const std::string&, auto&) { ++count; });
  return count;
}

// A kept structure reads back to the bytes it writes: writing what was read, reading that and writing again gives
// the same bytes.
template <class T>
void ReadsBackAsWritten(const T& read) {
  const auto written = sandbox::kept::Encode(read);
  T again{};
  sandbox::kept::Decode(again, written);
  if (sandbox::kept::Encode(again) != written) Broken();
}

// The player's profile, asked by someone not signed in, as a stranger asks it: it tells the player's kept history
// from the row. A handler that throws is a refusal, as the server answers it.
void AskProfile(sandbox::SandboxWorld& world, std::int64_t id) {
  static const sandbox::HandlerTable handlers = [] {
    sandbox::HandlerTable table;
    sandbox::HandlerSets::Install(table);
    return table;
  }();
  const auto* profile = handlers.Find(sandbox::rpc::GetUserInfoEx::WireName);
  if (!profile) Broken();
  std::optional<sandbox::Account> nobody;
  sandbox::Outbox pushes;
  sandbox::CallContext call(world, nobody, pushes);
  UserId asked;
  asked.Id = id;
  try {
    (void)(*profile)(call, OurSerializer::Serialize(asked));
  } catch (const std::exception&) {
  }
}

// The first byte picks the row (0: a player, else a table of the world), the rest is the row's record. A record
// that does not read is refused with a DataError, as the store then starts that row anew; one that reads is taken
// into the world, which links its shared records again, and reads back as it is written.
void RunSandboxRows(Input bytes) {
  if (bytes.empty()) return;
  QuietLog quiet;
  auto& rows = Rows();
  auto& world = rows.world;
  (void)world.Kingdom(1);
  const int pick = bytes[0] % (TableCount(world) + 1);
  const ByteView record(bytes.data() + 1, bytes.size() - 1);
  if (pick == 0) {
    sandbox::Player player;
    try {
      sandbox::kept::Decode(player, record);
    } catch (const DataError&) {
      return;
    }
    ReadsBackAsWritten(player);
    if (!player.State) return;
    const auto id = player.Account.Id;
    world.Players().insert_or_assign(id, std::move(player));
    world.Relink();
    AskProfile(world, id);
    world.Players().clear();
    world.Relink();
    return;
  }
  int index = 0;
  world.ForEachTable([&](const std::string&, auto& table) {
    if (++index != pick) return;
    using Table = std::remove_cvref_t<decltype(table)>;
    const auto before = sandbox::kept::Encode(table);
    try {
      sandbox::kept::Decode(table, record);
    } catch (const DataError&) {
      if (sandbox::kept::Encode(table) != before) Broken();
      return;
    }
    ReadsBackAsWritten(table);
    world.Relink();
    table = Table{};
    sandbox::kept::Decode(table, before);
    world.Relink();
  });
}

std::vector<Sample> SandboxRowSamples() {
  auto& rows = Rows();
  auto& world = rows.world;
  (void)world.Kingdom(1);
  std::vector<Sample> samples;
  const auto registered = rows.accounts.Register("Aldric", "en", 0);
  sandbox::Player player;
  player.Account = registered.Account;
  player.State = sandbox::StarterCity::Make(registered.Account, rows.gameData.Bundle(), rows.clock.UtcNow());
  auto record = sandbox::kept::Encode(player);
  record.insert(record.begin(), 0);
  samples.emplace_back(record.begin(), record.end());
  // The same player with a joint attack that has no state (its enum has no 0), which would not write again.
  record.insert(record.end(), {0x42, 0x00});
  samples.emplace_back(record.begin(), record.end());
  int index = 0;
  world.ForEachTable([&](const std::string&, auto& table) {
    auto row = sandbox::kept::Encode(table);
    row.insert(row.begin(), static_cast<std::uint8_t>(++index));
    samples.emplace_back(row.begin(), row.end());
  });
  return samples;
}

}  // namespace

ORBISK_FUZZ_TARGET("store-notice", RunStoreNotice, StoreNoticeSamples);
ORBISK_FUZZ_TARGET("sandbox-rows", RunSandboxRows, SandboxRowSamples);

}  // namespace orbisk::fuzzing
