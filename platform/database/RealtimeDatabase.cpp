/*
 * Runs database operations on the task pool, one at a time for each database. Open turns an
 * endpoint into a backend, and references carry the database's queue together with a path. Each
 * operation becomes a closure that Schedule posts with its task; one pool job drains the queue and
 * ends each task with a snapshot or an exception. Database, references and the draining job share
 * ownership of the queue, so it lasts as long as one of them needs it.
 */
#include "platform/database/RealtimeDatabase.h"

#include <charconv>
#include <deque>
#include <filesystem>
#include <mutex>

#include "engine/Application.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/RedisBackend.h"
#include "platform/database/SqliteBackend.h"

namespace platform {

// The operations of one database in the order asked, worked through by one
// task-pool job at a time.
struct RealtimeDatabase::Queue : std::enable_shared_from_this<Queue> {
  struct Job {
    std::function<void(DatabaseBackend&)> run;
    std::shared_ptr<engine::Task> task;
  };

  explicit Queue(std::shared_ptr<DatabaseBackend> b) : backend(std::move(b)) {}

  // Starts a pool job only if none is draining the queue; a running one picks the new job up. The
  // flag changes under the lock, so two callers cannot both start one.
  void Post(Job job) {
    std::lock_guard guard(lock);
    jobs.push_back(std::move(job));
    if (running) return;
    running = true;
    engine::TaskPool::Run([self = shared_from_this()] { self->RunAll(); });
  }

  void RunAll() {
    for (;;) {
      Job job;
      {
        std::lock_guard guard(lock);
        if (jobs.empty()) {
          // Cleared under the same lock that found the queue empty. A Post therefore either comes
          // earlier and is served by this loop, or sees false and starts a new one.
          running = false;
          return;
        }
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs without the lock, so posting never waits for the store. A job must not throw, or
      // running would stay true and later jobs would never start.
      job.run(*backend);
    }
  }

  // Empties the queue under the lock but cancels after releasing it, so code reacting to a
  // cancelled task can take the lock again. A job RunAll has already taken out is not affected.
  void CancelPending() {
    std::deque<Job> dropped;
    {
      std::lock_guard guard(lock);
      dropped.swap(jobs);
    }
    for (auto& job : dropped) job.task->SetCanceled();
  }

  std::shared_ptr<DatabaseBackend> backend;
  std::mutex lock;
  std::deque<Job> jobs;
  bool running = false;
};

namespace {

bool ParsePort(const std::string& text, int& port) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be a number in range: "6379x", "0" and the empty text are all refused.
  return ec == std::errc() && end == text.data() + text.size() && port > 0 && port < 65536;
}

std::shared_ptr<DatabaseBackend> RedisFromEndpoint(const std::string& rest, std::string& error) {
  std::string hostPort = rest;
  if (!hostPort.empty() && hostPort.back() == '/') hostPort.pop_back();
  RedisBackend::Options options;
  const size_t colon = hostPort.rfind(':');
  // Without a colon this takes the whole text and options.port keeps its default. "localhost:7000"
  // splits into "localhost" and 7000.
  options.host = hostPort.substr(0, colon);
  if (colon != std::string::npos && !ParsePort(hostPort.substr(colon + 1), options.port)) {
    error = "the port of \"redis://" + rest + "\" is not a number from 1 to 65535";
    return nullptr;
  }
  if (options.host.empty() || options.host.find_first_of("/@[]") != std::string::npos) {
    error = "\"redis://" + rest + "\" names no host (redis://HOST:PORT)";
    return nullptr;
  }
  return std::make_shared<RedisBackend>(options);
}

}  // namespace

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::Open(const std::string& endpoint, std::string& error) {
  std::shared_ptr<DatabaseBackend> backend;
  if (endpoint.rfind("sqlite:", 0) == 0) {
    std::filesystem::path file = endpoint.substr(7);
    if (file.empty()) {
      error = "\"sqlite:\" names no file (sqlite:FILE)";
      return nullptr;
    }
    if (file.is_relative()) file = std::filesystem::path(engine::Application::persistentDataPath()) / file;
    backend = std::make_shared<SqliteBackend>(file);
  } else if (endpoint.rfind("redis://", 0) == 0) {
    backend = RedisFromEndpoint(endpoint.substr(8), error);
  } else {
    error = "unknown database endpoint \"" + endpoint + "\" (sqlite:FILE or redis://HOST:PORT)";
  }
  // Either branch that leaves no backend has already set the error text.
  if (!backend) return nullptr;
  return std::make_shared<RealtimeDatabase>(std::move(backend), endpoint);
}

// Members are initialised in the order they are declared, so backend_ copies the pointer before
// queue_ moves it away. Swapping the two declarations would leave backend_ null.
RealtimeDatabase::RealtimeDatabase(std::shared_ptr<DatabaseBackend> backend, std::string endpoint)
    : endpoint_(std::move(endpoint)), backend_(backend), queue_(std::make_shared<Queue>(std::move(backend))) {}

RealtimeDatabase::~RealtimeDatabase() { queue_->CancelPending(); }

DatabaseReference RealtimeDatabase::RootReference() { return DatabaseReference(queue_, DatabasePath()); }

DatabaseReference RealtimeDatabase::GetReference(const std::string& path) { return RootReference().Child(path); }

// A bad key is remembered instead of thrown, and further children keep that first reason, so the
// error appears in the task of the operation.
DatabaseReference DatabaseReference::Child(const std::string& path) const {
  if (!invalid_.empty()) return *this;
  try {
    return DatabaseReference(queue_, path_.Child(path));
  } catch (const DatabaseError& e) {
    return DatabaseReference(queue_, path_, e.what());
  }
}

engine::TaskPtr<DataSnapshot> DatabaseReference::Schedule(std::function<DataSnapshot(DatabaseBackend&)> operation) const {
  auto task = std::make_shared<engine::TaskOf<DataSnapshot>>();
  if (!invalid_.empty()) {
    task->SetFaulted(std::make_exception_ptr(DatabaseError(invalid_)));
    return task;
  }
  // The task is held twice: the closure uses it to deliver the outcome, and the job entry lets
  // CancelPending end it without running the closure.
  queue_->Post({[task, operation = std::move(operation)](DatabaseBackend& backend) {
                  try {
                    task->SetResult(operation(backend));
                  } catch (...) {
                    task->SetFaulted(std::current_exception());
                  }
                },
                task});
  return task;
}

engine::TaskPtr<DataSnapshot> DatabaseReference::GetValueAsync() const {
  // Copied into the closure, because the reference may be gone by the time a worker runs it.
  DatabasePath path = path_;
  return Schedule([path](DatabaseBackend& backend) { return DataSnapshot(path.key(), backend.Read(path)); });
}

engine::TaskPtr<DataSnapshot> DatabaseReference::RunTransaction(TransactionHandler handler) const {
  DatabasePath path = path_;
  return Schedule([path, handler = std::move(handler)](DatabaseBackend& backend) {
    return DataSnapshot(path.key(), backend.Transaction(path, handler));
  });
}

engine::TaskPtr<DataSnapshot> DatabaseReference::IncrementAsync(int64_t delta) const {
  DatabasePath path = path_;
  return Schedule([path, delta](DatabaseBackend& backend) { return DataSnapshot(path.key(), backend.Increment(path, delta)); });
}

}  // namespace platform
