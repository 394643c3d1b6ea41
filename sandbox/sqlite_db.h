// SqliteDb: a thin handle on one SQLite database and its prepared statements. Every failure throws: IoError for
// what the disk or the folder refuses (full, read-only, locked, cannot open), DataError for a file that is not a
// database or is damaged; the message carries SQLite's own text.
//
//   SqliteDb db(path);
//   db.Execute("CREATE TABLE t(k TEXT PRIMARY KEY, v BLOB)");
//   auto put = db.Prepare("INSERT OR REPLACE INTO t VALUES(?1, ?2)");
//   put.Bind(1, "key").Bind(2, bytes).Run();
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbisk::sandbox {

class SqliteDb;

class SqliteStatement {
 public:
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& Bind(int index, ByteView blob);
  // Moves to the next row; false when there is none. The statement starts again after the last.
  bool Step();
  // Steps to the end and makes the statement ready for new values.
  void Run();
  void Reset();

  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  Bytes Blob(int column) const;

 private:
  friend class SqliteDb;
  SqliteStatement(SqliteDb& db, sqlite3_stmt* statement) : _db(&db), _statement(statement) {}

  SqliteDb* _db;
  sqlite3_stmt* _statement;
};

class SqliteDb {
 public:
  // Opens (and makes, unless `mustExist`) the database; ":memory:" is one in memory. IoError when it cannot.
  explicit SqliteDb(const std::string& path, bool mustExist = false);
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb();

  void Execute(const std::string& sql);
  SqliteStatement Prepare(std::string_view sql);
  // The first column of the first row of `sql` as a number; `fallback` when there is no row.
  std::int64_t Number(const std::string& sql, std::int64_t fallback = 0);
  std::string Words(const std::string& sql);

  // Runs `work` inside one write transaction (BEGIN IMMEDIATE ... COMMIT); what it throws rolls the transaction back
  // and is thrown again.
  void InTransaction(const std::function<void()>& work);

  // Throws the error of result code `code` with `what` ahead of SQLite's message, when the code is one.
  void Check(int code, std::string_view what) const;

 private:
  sqlite3* _db = nullptr;
  std::string _path;
};

}  // namespace orbisk::sandbox
