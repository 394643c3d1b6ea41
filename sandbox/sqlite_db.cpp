/*
 * Wraps an SQLite connection and its prepared statements, and turns SQLite's result codes into
 * exceptions through Check. Statements come from Prepare and keep a pointer to their SqliteDb,
 * which must therefore stay in place as long as they are bound or stepped. A statement is bound,
 * stepped row by row and read between steps; reaching the end resets it for another run.
 */
#include "sandbox/sqlite_db.h"

#include <sqlite3.h>

#include <utility>

#include "core/errors.h"

namespace orbisk::sandbox {

namespace {

bool IsDone(int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

}  // namespace

SqliteDb::SqliteDb(const std::string& path, bool mustExist) : _path(path) {
  // NOMUTEX leaves out the connection's own locking, so the connection and its statements must not
  // be used by two threads at once.
  const int flags = SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(path.c_str(), &_db, flags, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it holds the message, so
    // that is read before closing. The destructor doesn't run for a constructor that throws, hence
    // the close here.
    const std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
    sqlite3_close(_db);
    _db = nullptr;
    throw IoError("Cannot open the database " + path + ": " + message);
  }
  sqlite3_extended_result_codes(_db, 1);
  // A second process on the same file waits a little rather than failing at once.
  sqlite3_busy_timeout(_db, 2000);
}

// The v2 close tolerates statements that still exist: SQLite frees the connection once the last of
// them is finalized.
SqliteDb::~SqliteDb() { sqlite3_close_v2(_db); }

void SqliteDb::Check(int code, std::string_view what) const {
  if (IsDone(code)) return;
  // The message belongs to the connection's latest call, so Check must follow the failing call
  // directly.
  std::string message = std::string(what) + " (" + _path + "): " + sqlite3_errmsg(_db);
  // The low byte is the primary code. SQLITE_CORRUPT_INDEX, for instance, is 779, and 779 & 0xFF =
  // 11, which is SQLITE_CORRUPT.
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: throw DataError(message);
    default: throw IoError(message);
  }
}

void SqliteDb::Execute(const std::string& sql) {
  char* error = nullptr;
  const int code = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error);
  sqlite3_free(error);
  Check(code, sql);
}

void SqliteDb::InTransaction(const std::function<void()>& work) {
  // IMMEDIATE takes the write lock up front, so a busy database fails before `work` has run.
  // Transactions don't nest: a BEGIN inside `work` would fail.
  Execute("BEGIN IMMEDIATE");
  try {
    work();
    Execute("COMMIT");
  } catch (...) {
    try {
      // SQLite may already have rolled back by itself after some errors, and then this statement
      // fails.
      Execute("ROLLBACK");
    } catch (const Error&) {  // NOLINT(bugprone-empty-catch): the first error is the one to report
    }
    throw;
  }
}

// Compiles only the first statement in `sql`; anything after it is ignored.
SqliteStatement SqliteDb::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  Check(
      sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr),
      sql);
  return {*this, statement};
}

// The fallback stands for a missing row only. A NULL reads as 0: max() over an empty table returns
// one row holding NULL, so the result is 0.
std::int64_t SqliteDb::Number(const std::string& sql, std::int64_t fallback) {
  auto statement = Prepare(sql);
  return statement.Step() ? statement.Int(0) : fallback;
}

std::string SqliteDb::Words(const std::string& sql) {
  auto statement = Prepare(sql);
  return statement.Step() ? statement.Text(0) : std::string();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _db(other._db), _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(_statement);
    _db = other._db;
    _statement = std::exchange(other._statement, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

// Parameters count from 1, columns from 0. A statement that still stands on a row must be Reset
// before binding, or SQLite refuses.
SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  _db->Check(sqlite3_bind_int64(_statement, index, value), "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go right after the
  // call.
  _db->Check(sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
             "bind");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, ByteView blob) {
  // An empty blob is still a blob, not NULL.
  _db->Check(blob.empty() ? sqlite3_bind_zeroblob(_statement, index, 0)
                          : sqlite3_bind_blob64(_statement, index, blob.data(), blob.size(), SQLITE_TRANSIENT),
             "bind");
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(_statement);
  if (code == SQLITE_ROW) return true;
  sqlite3_reset(_statement);
  _db->Check(code, sqlite3_sql(_statement));
  return false;
}

void SqliteStatement::Run() {
  while (Step()) {
  }
  // Without this, a parameter left unbound in the next run would silently keep its old value; now
  // it is NULL.
  sqlite3_clear_bindings(_statement);
}

// Needed when reading stops before the last row, because Step resets only at the end or on an
// error.
void SqliteStatement::Reset() {
  sqlite3_reset(_statement);
  sqlite3_clear_bindings(_statement);
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

std::string SqliteStatement::Text(int column) const {
  // The text is fetched before its size, since fetching may convert the value and change its
  // length. Using the size keeps embedded zero bytes.
  const auto* text = sqlite3_column_text(_statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
              : std::string();
}

Bytes SqliteStatement::Blob(int column) const {
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(_statement, column));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(_statement, column));
  // SQLite returns a null pointer for an empty blob as well as for NULL, so both come back as
  // empty Bytes.
  return data ? Bytes(data, data + size) : Bytes();
}

}  // namespace orbisk::sandbox
