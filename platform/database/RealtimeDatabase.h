#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabaseBackend.h"
#include "platform/database/DatabasePath.h"

namespace platform {

class DatabaseReference;

// The realtime-database client: references by path, reads once and atomic
// updates of counters, each a task that ends on a worker thread (a caller on
// the main thread continues through the dispatcher). The operations of one
// database run one at a time in the order asked, so a slow or stalled store
// holds one worker and never its caller.
class RealtimeDatabase {
 public:
  // The store an endpoint names: "sqlite:FILE" (a file under the data folder
  // unless the path is absolute) or "redis://HOST[:PORT]". For anything else
  // gives nothing and says why in `error`. Nothing is opened yet.
  static std::shared_ptr<RealtimeDatabase> Open(const std::string& endpoint, std::string& error);

  explicit RealtimeDatabase(std::shared_ptr<DatabaseBackend> backend, std::string endpoint = "");
  // Operations not started yet end cancelled; a running one finishes.
  ~RealtimeDatabase();
  RealtimeDatabase(const RealtimeDatabase&) = delete;
  RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

  const std::string& endpoint() const { return endpoint_; }
  DatabaseBackend& backend() const { return *backend_; }
  DatabaseReference RootReference();
  // A bad key gives a reference whose operations fail.
  DatabaseReference GetReference(const std::string& path);

 private:
  friend class DatabaseReference;
  struct Queue;

  std::string endpoint_;
  std::shared_ptr<DatabaseBackend> backend_;
  std::shared_ptr<Queue> queue_;
};

// A place in the database. Copies are cheap; operations asked through a
// reference after its database was closed still run.
class DatabaseReference {
 public:
  DatabaseReference Child(const std::string& path) const;
  // The last part of the path; empty for the root.
  std::string Key() const { return path_.key(); }
  const DatabasePath& path() const { return path_; }

  // The node or counter here, read once.
  engine::TaskPtr<DataSnapshot> GetValueAsync() const;
  // Atomic update of the counter here: the handler gets the stored value
  // (none when there is none) on a worker and returns the new one; the task
  // gives what was stored.
  engine::TaskPtr<DataSnapshot> RunTransaction(TransactionHandler handler) const;
  // Atomic add to the counter here, in one command of the store.
  engine::TaskPtr<DataSnapshot> IncrementAsync(int64_t delta) const;

 private:
  friend class RealtimeDatabase;
  DatabaseReference(std::shared_ptr<RealtimeDatabase::Queue> queue, DatabasePath path, std::string invalid = "")
      : queue_(std::move(queue)), path_(std::move(path)), invalid_(std::move(invalid)) {}
  engine::TaskPtr<DataSnapshot> Schedule(std::function<DataSnapshot(DatabaseBackend&)> operation) const;

  std::shared_ptr<RealtimeDatabase::Queue> queue_;
  DatabasePath path_;
  std::string invalid_;  // why this path is refused, when it is
};

}  // namespace platform
