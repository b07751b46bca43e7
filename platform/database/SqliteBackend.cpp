/*
 * Keeps integer counters in one SQLite table, addressed by node and key. A call gets its handle
 * from Connection(), which opens the file and creates the table if none is held, and runs prepared
 * Statements on it. Writes check the path first and go through WhileBusy, which repeats the
 * attempt when Fail reports a held lock as Busy; other errors leave as DatabaseError. The handle
 * is opened without SQLite's own mutex, so calls on one backend must not overlap between threads.
 */
#include "platform/database/SqliteBackend.h"

#include <sqlite3.h>

#include <optional>
#include <string>

#include "platform/database/DatabaseError.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS counters ("
    " node TEXT NOT NULL, key TEXT NOT NULL, value INTEGER NOT NULL,"
    " PRIMARY KEY (node, key)) WITHOUT ROWID";

// The lock was held by another process for the whole busy time-out.
struct Busy : DatabaseError {
  using DatabaseError::DatabaseError;
};

[[noreturn]] void Fail(sqlite3* db, const std::string& doing) {
  std::string what = "SQLite: " + doing + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY. Without the mask such a code would not be retried.
  const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) throw Busy(what);
  throw DatabaseError(what);
}

// A writer that keeps the lock busy can starve a waiting one past its time-out
// (the waiter only polls); a goal must not be lost to that, so the update is
// tried again, up to `attempts` time-outs in all.
template <class Update>
auto WhileBusy(int attempts, Update update) {
  for (int attempt = 1;; ++attempt) {
    try {
      return update();
    } catch (const Busy&) {
      if (attempt >= attempts) throw;
    }
  }
}

// With the default time-out of 5000 ms, a blocked write waits about 6 x 5 s = 30 s before the last
// Busy goes to the caller.
constexpr int kBusyAttempts = 6;

void Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
}

// One prepared statement with its texts bound by value, never spliced into
// the SQL.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // The length is passed, so a zero byte does not cut the text. SQLITE_TRANSIENT makes SQLite
    // copy it, so the caller's string may be gone before Step.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      Fail(db_, "bind");
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
  }
  // True while a row is there.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
  }
  std::string Text(int column) const {
    // The text is fetched before its byte count, because the fetch may convert the value and the
    // count must match the converted form. NULL reads as an empty string.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  nlohmann::json Value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
      case SQLITE_INTEGER: return sqlite3_column_int64(stmt_, column);
      case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
      case SQLITE_NULL: return nullptr;
      default: return Text(column);  // written by something else; the reader decides
    }
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Both writers call this first, since they later index parts()[0] and parts()[1] unchecked.
void RequireCounter(const DatabasePath& path) {
  if (path.depth() != 2) throw DatabaseError("only a counter (node/key) can be written, not " + path.ToString());
}

}  // namespace

SqliteBackend::SqliteBackend(std::filesystem::path file, int busyTimeoutMs)
    : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {}

SqliteBackend::~SqliteBackend() { Close(); }

void SqliteBackend::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3* SqliteBackend::Connection() {
  if (db_) return db_;
  std::error_code ec;
  // The error code is ignored: if the directory is still missing, the open below fails and reports
  // it.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  // SQLite can hand out a handle even when the open fails, so the catch closes it. db_ is set only
  // after the whole set-up worked, which lets the next call start afresh.
  try {
    if (rc != SQLITE_OK) Fail(db, "open " + file_.string());
    sqlite3_busy_timeout(db, busyTimeoutMs_);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, kSchema);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  db_ = db;
  return db_;
}

nlohmann::json SqliteBackend::Read(const DatabasePath& path) {
  sqlite3* db = Connection();
  const auto& parts = path.parts();
  if (parts.size() == 1) {
    Statement select(db, "SELECT key, value FROM counters WHERE node = ?1 ORDER BY key");
    select.Bind(1, parts[0]);
    nlohmann::json node = nlohmann::json::object();
    while (select.Step()) node[select.Text(0)] = select.Value(1);
    return node;
  }
  if (parts.size() == 2) {
    Statement select(db, "SELECT value FROM counters WHERE node = ?1 AND key = ?2");
    select.Bind(1, parts[0]).Bind(2, parts[1]);
    return select.Step() ? select.Value(0) : nlohmann::json(nullptr);
  }
  throw DatabaseError("only a node or a counter can be read, not " + path.ToString());
}

// The handler may run more than once: a Busy after it ran starts again from a fresh read.
int64_t SqliteBackend::Transaction(const DatabasePath& path, const TransactionHandler& handler) {
  RequireCounter(path);
  return WhileBusy(kBusyAttempts, [&] { return TransactionOnce(path, handler); });
}

int64_t SqliteBackend::TransactionOnce(const DatabasePath& path, const TransactionHandler& handler) {
  sqlite3* db = Connection();
  // The write lock is taken now, so no other process reads the old value
  // between this read and this write.
  Exec(db, "BEGIN IMMEDIATE");
  // Only from here is there a transaction to undo. An exception from the handler ends in the
  // rollback as well.
  try {
    std::optional<int64_t> current;
    {
      Statement select(db, "SELECT value FROM counters WHERE node = ?1 AND key = ?2");
      select.Bind(1, path.parts()[0]).Bind(2, path.parts()[1]);
      if (select.Step()) {
        nlohmann::json stored = select.Value(0);
        if (!stored.is_number_integer()) throw DatabaseError("the value at " + path.ToString() + " is no counter");
        current = stored.get<int64_t>();
      }
    }
    // Without a row the handler gets an empty optional, which it can tell from a stored 0.
    const int64_t value = handler(current);
    Statement upsert(db,
                     "INSERT INTO counters (node, key, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (node, key) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, path.parts()[0]).Bind(2, path.parts()[1]).Bind(3, value).Step();
    Exec(db, "COMMIT");
    return value;
  } catch (...) {
    // Called directly with its result ignored, because Exec could throw and hide the exception
    // being passed on.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

int64_t SqliteBackend::Increment(const DatabasePath& path, int64_t delta) {
  RequireCounter(path);
  return WhileBusy(kBusyAttempts, [&] { return IncrementOnce(path, delta); });
}

// One statement reads and adds within its own automatic transaction, so no BEGIN is needed.
// Without a row a delta of 3 stores 3; with 5 stored it gives 8, which RETURNING hands back.
int64_t SqliteBackend::IncrementOnce(const DatabasePath& path, int64_t delta) {
  Statement upsert(Connection(),
                   "INSERT INTO counters (node, key, value) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (node, key) DO UPDATE SET value = value + excluded.value RETURNING value");
  upsert.Bind(1, path.parts()[0]).Bind(2, path.parts()[1]).Bind(3, delta);
  if (!upsert.Step()) throw DatabaseError("SQLite: the increment returned no value");
  nlohmann::json value = upsert.Value(0);
  // Runs the statement to SQLITE_DONE, so the automatic commit completes and an error from it
  // reaches Fail.
  while (upsert.Step()) {
  }
  if (!value.is_number_integer()) throw DatabaseError("the value at " + path.ToString() + " is no counter");
  return value.get<int64_t>();
}

}  // namespace platform
