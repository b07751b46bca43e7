#pragma once
#include <filesystem>
#include <memory>

#include "platform/database/DatabaseBackend.h"

struct sqlite3;

namespace platform {

// The embedded store: one SQLite file, one row per node and key. Several
// game processes may share the file: it runs in WAL mode, waits for a busy
// writer up to a time-out, and takes the write lock at the start of each
// transaction (BEGIN IMMEDIATE), so two read-modify-writes never interleave.
// The file is opened at the first call; a failed open is tried again at the
// next.
class SqliteBackend final : public DatabaseBackend {
 public:
  explicit SqliteBackend(std::filesystem::path file, int busyTimeoutMs = 5000);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  nlohmann::json Read(const DatabasePath& path) override;
  int64_t Transaction(const DatabasePath& path, const TransactionHandler& handler) override;
  int64_t Increment(const DatabasePath& path, int64_t delta) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  sqlite3* Connection();
  void Close();
  int64_t TransactionOnce(const DatabasePath& path, const TransactionHandler& handler);
  int64_t IncrementOnce(const DatabasePath& path, int64_t delta);

  std::filesystem::path file_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
};

}  // namespace platform
