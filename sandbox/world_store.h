// WorldStore: the sandbox's world in an SQLite database (WAL), so that a player finds the city, the army, the
// timers and the reports where they were left. Each piece of work is kept in one transaction: the players it
// reached and the world's tables whose kept form changed (kept_record.h), each as one row. The store remembers the
// bytes it wrote last, so that a piece of work that changed nothing writes nothing, and a piece of work that cannot
// be kept (a full disk, a folder made read-only) is set back to them. A table that counts its changes (a
// `Revision()` that moves on with each) is not even encoded while its count stands where it was last kept.
//
// The file carries its schema's version (PRAGMA user_version). A file of an older version is upgraded, one of a
// newer version refused with what to do; a file that is not a database or is damaged is moved aside (its name plus
// ".damaged-<time>") with a logged error, and a new world begins. The first start over a data folder of an older
// sandbox takes in its accounts file, which is then left alone. ":memory:" keeps the world in memory only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "protocol/bytes.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/sqlite_db.h"

namespace orbisk::sandbox {

class WorldStore {
 public:
  static constexpr std::int64_t SchemaVersion = 1;
  static constexpr const char* InMemory = ":memory:";

  // Opens (or makes) the database. IoError when the file or its folder cannot be written (read-only, full) or
  // another sandbox holds it; DataError for a file of a newer version.
  explicit WorldStore(const std::string& path);
  ~WorldStore();
  WorldStore(const WorldStore&) = delete;
  WorldStore& operator=(const WorldStore&) = delete;

  // Reads the kept world into `world`; with no accounts kept yet, takes those of `legacyAccounts` when that file
  // exists. A row that does not read is skipped with a logged error.
  void Load(SandboxWorld& world, const std::filesystem::path& legacyAccounts);
  // Writes what changed since the last Keep in one transaction. IoError when it cannot; nothing is then written.
  void Keep(SandboxWorld& world);
  // Sets the world back to what was kept last: the players reached since, and every table.
  void Restore(SandboxWorld& world);

  // With `limited`, nothing more can be written from now on, as on a full disk: every change fails.
  void LimitGrowth(bool limited);

  // Where a damaged file went, when one was moved aside at opening.
  const std::filesystem::path& MovedAside() const noexcept { return _movedAside; }

 private:
  void Open();
  void Prepare();
  void Write(const std::string& key, const Bytes& bytes);
  void RestorePlayer(SandboxWorld& world, std::int64_t id);
  static void CheckUnchanged(const std::string& name, const Bytes& now, const Bytes& kept);

  // Builds with assertions encode a table whose count stood still all the same and stop on a difference from what
  // was kept, so that a change that was not counted is found by any test or play that makes it.
#ifdef NDEBUG
  static constexpr bool kCheckUnchanged = false;
#else
  static constexpr bool kCheckUnchanged = true;
#endif

  std::string _path;
  std::unique_ptr<SqliteDb> _db;
  std::unique_ptr<SqliteStatement> _putPlayer, _putTable;
  std::filesystem::path _movedAside;
  // The bytes of every row as last kept, by key ("player.<id>", or the table's name).
  std::map<std::string, Bytes, std::less<>> _kept;
  // The players reached since the last Keep; Restore sets them back.
  std::set<std::int64_t> _reached;
  // The count of changes of each table that counts them (AccountStore, KingdomMap) as last kept; none after a load
  // or a restore, which read the tables without counting.
  std::map<std::string, std::uint64_t, std::less<>> _revisions;
  bool _full = false;
};

}  // namespace orbisk::sandbox
