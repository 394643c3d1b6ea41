/*
 * Keeps the world in an SQLite database, one row per player and one per table, each row a blob in
 * kept form. The map _kept mirrors the bytes of the rows, so Keep can write just those that differ
 * and Restore can put the world back without reading the database. The constructor opens the file,
 * Load fills the world from it, and from then on Keep commits changes and Restore drops them. Both
 * work from _reached, the ids of the players touched since the last of them succeeded.
 */
#include "sandbox/world_store.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "sandbox/kept_record.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// Write picks the database table by this prefix, so no world table may have a name that begins
// with it.
constexpr std::string_view kPlayerKey = "player.";
constexpr std::string_view kKingdomTable = "kingdom.";

std::string PlayerKey(std::int64_t id) { return std::string(kPlayerKey) + std::to_string(id); }

// The files that make one database in WAL mode.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& path) {
  auto wal = path;
  wal += "-wal";
  auto shm = path;
  shm += "-shm";
  return {path, wal, shm};
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const auto files = FilesOf(path);
  std::filesystem::path aside;
  // The write-ahead log has to go along with its database: left under the old name, it would sit
  // beside the new file that takes its place. One stamp serves all the files, and the first one
  // moved is the name returned.
  for (const auto& file : files) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) continue;
    auto target = file;
    target += ".damaged-" + std::to_string(stamp);
    std::filesystem::rename(file, target, error);
    if (error) throw IoError("Cannot move the damaged " + file.string() + " aside: " + error.message());
    if (aside.empty()) aside = target;
  }
  return aside;
}

}  // namespace

WorldStore::WorldStore(const std::string& path) : _path(path) {
  try {
    Open();
  } catch (const DataError& e) {
    // A database in memory has no file to move aside, so the error goes to the caller.
    if (_path == InMemory) throw;
    // Statements go before their connection, and the connection before the rename, since an open
    // database file may refuse to be moved.
    _putPlayer.reset();
    _putTable.reset();
    _db.reset();
    _movedAside = MoveAside(_path);
    Log::Format(LogType::Error, "Sandbox: the world's database is damaged ({0}); it is now {1} and a new world begins",
                {e.what(), _movedAside.string()});
    // Outside the reach of the try block, so a second failure goes to the caller instead of moving
    // files again.
    Open();
  }
}

WorldStore::~WorldStore() {
  // The statements end before their database.
  _putPlayer.reset();
  _putTable.reset();
}

void WorldStore::Open() {
  _db = std::make_unique<SqliteDb>(_path);
  if (_path != InMemory) {
    // SQLite answers with the mode now in force and need not report an error when it cannot
    // switch, hence the comparison of the answer.
    const auto mode = _db->Words("PRAGMA journal_mode=WAL");
    if (mode != "wal") throw IoError("The world's database " + _path + " cannot be written ahead (" + mode + ")");
    // A kill loses at most the last transaction, never the file: WAL with NORMAL syncs at checkpoints.
    _db->Execute("PRAGMA synchronous=NORMAL");
    const auto check = _db->Words("PRAGMA quick_check");
    // The constructor takes a DataError as damage and begins a new world, so only a failed check
    // of the content may raise it here.
    if (check != "ok") throw DataError("the check of " + _path + " says: " + check);
  }
  const auto version = _db->Number("PRAGMA user_version");
  // Has to come before Prepare, which would stamp the newer file with this older version number.
  if (version > SchemaVersion) {
    throw InvalidOperationError("The world's database " + _path + " was written by a newer sandbox (version " +
                                std::to_string(version) + "; this one reads up to " + std::to_string(SchemaVersion) +
                                "). Run the newer sandbox, or move the file away to begin a new world.");
  }
  Prepare();
}

// Makes the tables of a new file, and upgrades an older one step by step. Writing the version also shows at the
// start whether the folder takes writes.
void WorldStore::Prepare() {
  // Runs at each opening; tables that exist keep their rows. In one transaction, the version is
  // never stamped without the tables it speaks of.
  _db->InTransaction([this] {
    _db->Execute("CREATE TABLE IF NOT EXISTS players(id INTEGER PRIMARY KEY, record BLOB NOT NULL)");
    _db->Execute("CREATE TABLE IF NOT EXISTS tables(name TEXT PRIMARY KEY, record BLOB NOT NULL)");
    _db->Execute("PRAGMA user_version=" + std::to_string(SchemaVersion));
  });
}

void WorldStore::Load(SandboxWorld& world, const std::filesystem::path& legacyAccounts) {
  auto players = _db->Prepare("SELECT id, record FROM players ORDER BY id");
  while (players.Step()) {
    const auto id = players.Int(0);
    auto bytes = players.Blob(1);
    Player player;
    try {
      kept::Decode(player, bytes);
    } catch (const Error& e) {
      Log::Format(LogType::Error, "Sandbox: the kept player {0} does not read and starts anew: {1}",
                  {std::to_string(id), e.what()});
      // The id enters neither the world nor _kept. Its row stays in the database until a new
      // player of that id is kept over it.
      continue;
    }
    if (!player.State) continue;
    StarterCity::MendKept(*player.State, world.GameData().Bundle());
    world.Players().insert_or_assign(id, std::move(player));
    // These are the bytes as read, from before MendKept. If mending changed the state, the next
    // Keep that reaches this player sees a difference and writes the mended form.
    _kept[PlayerKey(id)] = std::move(bytes);
  }
  std::map<std::string, Bytes, std::less<>> rows;
  auto tables = _db->Prepare("SELECT name, record FROM tables");
  while (tables.Step()) rows[tables.Text(0)] = tables.Blob(1);
  // The kingdoms that were kept exist before their rows are read.
  for (const auto& [name, bytes] : rows) {
    if (!name.starts_with(kKingdomTable)) continue;
    try {
      // "kingdom.7" asks for kingdom 7. stoi throws when no number follows the prefix or it is too
      // large, and the row is then skipped.
      world.Kingdom(std::stoi(name.substr(kKingdomTable.size())));
    } catch (const std::exception&) {
      Log::Format(LogType::Error, "Sandbox: the kept table {0} names no kingdom; skipped", {name});
    }
  }
  world.ForEachTable([&](const std::string& name, auto& table) {
    const auto row = rows.find(name);
    // A table without a row stays as the world made it.
    if (row == rows.end()) return;
    try {
      kept::Decode(table, row->second);
      // Noted only once the decoding succeeded, so a table that failed has no entry and the next
      // Keep writes it whole.
      _kept[name] = row->second;
    } catch (const Error& e) {
      Log::Format(LogType::Error, "Sandbox: the kept table {0} does not read and starts anew: {1}", {name, e.what()});
    }
  });
  // The older accounts file is read only while the database has no accounts row. A row that is
  // there but does not decode still counts, and nothing is imported.
  if (!rows.contains("accounts")) {
    if (auto imported = AccountStore::Import(legacyAccounts)) {
      world.Accounts() = std::move(*imported);
      Log::Format(LogType::Log, "Sandbox: took in {0} accounts of {1}",
                  {std::to_string(world.Accounts().Accounts().size()), legacyAccounts.string()});
    }
  }
  for (const auto& account : world.Accounts().Accounts()) {
    const auto player = world.Players().find(account.Id);
    // The account store has the last word: the copy inside the player's own record is replaced by
    // it.
    if (player != world.Players().end()) player->second.Account = account;
  }
  // Comes last because it ties together players and tables, which must both be loaded by now.
  world.Relink();
  _revisions.clear();
}

void WorldStore::Keep(SandboxWorld& world) {
  // The ids gather in _reached and are cleared only at the end. If anything below throws, they are
  // still there for Restore or for another Keep.
  for (auto id : world.TakeTouched()) _reached.insert(id);
  std::vector<std::pair<std::string, Bytes>> writes;
  for (auto id : _reached) {
    const auto player = world.Players().find(id);
    if (player == world.Players().end()) continue;
    auto key = PlayerKey(id);
    auto bytes = kept::Encode(player->second);
    const auto kept = _kept.find(key);
    if (kept == _kept.end() || kept->second != bytes) writes.emplace_back(std::move(key), std::move(bytes));
  }
  // A table that counts its changes is encoded only when the count moved on since it was last kept.
  std::vector<std::pair<std::string, std::uint64_t>> revisions;
  world.ForEachTable([&](const std::string& name, const auto& table) {
    const auto kept = _kept.find(name);
    if constexpr (requires { table.Revision(); }) {
      const auto revision = table.Revision();
      const auto last = _revisions.find(name);
      // An equal count alone is not enough: without kept bytes the table has no row yet and must
      // be written.
      if (kept != _kept.end() && last != _revisions.end() && last->second == revision) {
        if constexpr (kCheckUnchanged) CheckUnchanged(name, kept::Encode(table), kept->second);
        return;
      }
      // Set aside for now and noted after the commit. Noted earlier, a failed write would leave
      // the table looking kept, and later calls would pass over it.
      revisions.emplace_back(name, revision);
    }
    auto bytes = kept::Encode(table);
    if (kept == _kept.end() || kept->second != bytes) writes.emplace_back(name, std::move(bytes));
  });
  if (!writes.empty()) {
    if (_full) throw IoError("Cannot keep the world in " + _path + ": database or disk is full");
    // One transaction for all rows, so the database never holds a player's half of a change
    // without the tables' half.
    _db->InTransaction([&] {
      for (const auto& [key, bytes] : writes) Write(key, bytes);
    });
    // Only after the commit, because _kept must match the database: when the transaction throws,
    // Restore goes back to these bytes.
    for (auto& [key, bytes] : writes) _kept[key] = std::move(bytes);
  }
  _reached.clear();
  for (auto& [name, revision] : revisions) _revisions.insert_or_assign(std::move(name), revision);
}

// Stopped here: a table whose count of changes stood still while its kept form changed was written by code that does
// not count its change, and the store would have lost that change.
void WorldStore::CheckUnchanged(const std::string& name, const Bytes& now, const Bytes& kept) {
  if (now == kept) return;
  const std::string message = "Sandbox: the table " + name + " changed without counting the change (" +
                              std::to_string(kept.size()) + " bytes kept, " + std::to_string(now.size()) + " now)";
  Log::Error(message);
  std::fputs((message + "\n").c_str(), stderr);
  std::abort();
}

void WorldStore::Write(const std::string& key, const Bytes& bytes) {
  if (key.starts_with(kPlayerKey)) {
    // Each of the two statements is prepared at its first use and then reused for later rows.
    if (!_putPlayer)
      _putPlayer =
          std::make_unique<SqliteStatement>(_db->Prepare("INSERT OR REPLACE INTO players(id, record) VALUES(?1, ?2)"));
    // The key "player.42" becomes id 42 in the players table; other keys are stored whole as names
    // in the other table.
    _putPlayer->Bind(1, std::stoll(key.substr(kPlayerKey.size()))).Bind(2, ByteView(bytes)).Run();
  } else {
    if (!_putTable)
      _putTable =
          std::make_unique<SqliteStatement>(_db->Prepare("INSERT OR REPLACE INTO tables(name, record) VALUES(?1, ?2)"));
    _putTable->Bind(1, std::string_view(key)).Bind(2, ByteView(bytes)).Run();
  }
}

// While set, a Keep that has something to write fails as it would on a full disk; one without
// changes still succeeds.
void WorldStore::LimitGrowth(bool limited) { _full = limited; }

void WorldStore::RestorePlayer(SandboxWorld& world, std::int64_t id) {
  auto& players = world.Players();
  const auto kept = _kept.find(PlayerKey(id));
  // A player with no kept bytes was new since the last Keep, so going back means removing the
  // entry.
  if (kept == _kept.end()) {
    players.erase(id);
    return;
  }
  const auto player = players.find(id);
  if (player == players.end()) {
    kept::Decode(players[id], kept->second);
  } else {
    kept::Decode(player->second, kept->second);
  }
}

void WorldStore::Restore(SandboxWorld& world) {
  // Takes in ids touched since the last Keep and adds them to those a failed Keep left behind.
  // Players outside this set are not decoded again, whereas the tables all are.
  for (auto id : world.TakeTouched()) _reached.insert(id);
  for (auto id : _reached) RestorePlayer(world, id);
  world.ForEachTable([&](const std::string& name, auto& table) {
    const auto kept = _kept.find(name);
    kept::Decode(table, kept == _kept.end() ? ByteView() : ByteView(kept->second));
  });
  _reached.clear();
  // With no counts noted, the next Keep encodes every table and compares its bytes instead of
  // relying on a count from before the restore.
  _revisions.clear();
  // Decoding has read the players and the timers separately, so their shared records must be
  // joined again.
  world.Relink();
}

}  // namespace orbisk::sandbox
