/*
 * Runs one set of database tests against SQLite and Redis, then checks endpoint parsing,
 * unreachable stores, lock timeouts and the operation queue. A store type supplies an endpoint and
 * WriteText, which writes past the database as a foreign program would; the fixture opens a
 * RealtimeDatabase on it, and Read and Add wait for the tasks it returns. StalledBackend replaces
 * the real store in the queue tests, so that a test decides when the first operation finishes.
 * Those tests call TaskPool::Drain before they read the recorded calls, since operations run off
 * the test's thread.
 */
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/database/SqliteBackend.h"
#include "testkit/RedisServer.h"

// posix_spawn needs the environment passed in, and POSIX leaves it to the program to declare
// environ.
extern char** environ;

namespace {

using platform::DataSnapshot;
using platform::RealtimeDatabase;

std::filesystem::path FreshFolder(const std::string& name) {
  // The process id keeps test programs that run side by side out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-db-" + std::to_string(getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The embedded store: a file in a fresh folder.
struct SqliteStore {
  static constexpr const char* kName = "SQLite";
  // Runs while the fixture is built, when the current test is already known.
  std::filesystem::path dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  ~SqliteStore() {
    std::error_code ec;
    // The error_code overload does not throw on a failed removal, which in a destructor would end
    // the program.
    std::filesystem::remove_all(dir, ec);
  }
  bool Available(std::string&) const { return true; }
  std::string endpoint() const { return "sqlite:" + (dir / "leaderboard.db").string(); }
  // What another program may have left there.
  void WriteText(const std::string& node, const std::string& key, const std::string& text) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "leaderboard.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    // The table has to exist by now: SQLite would create a missing file on open, but not counters.
    // A test therefore adds a counter through the database before calling this.
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO counters VALUES (?1, ?2, ?3)", -1, &insert, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(insert, 1, node.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, text.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
};

// The shared store: a redis-server of the test's own.
struct RedisStore {
  static constexpr const char* kName = "Redis";
  testkit::RedisServer server;
  // Fills why in both cases, so a caller has to look at it even after true.
  bool Available(std::string& why) const {
    why = server.why();
    return server.installed();
  }
  std::string endpoint() const { return server.endpoint(); }
  void WriteText(const std::string& node, const std::string& key, const std::string& text) const {
    redisContext* c = redisConnect("127.0.0.1", server.port());
    ASSERT_TRUE(c && !c->err);
    // Passing the arguments separately keeps a key with a space, such as Costa Rica, in one piece;
    // with no lengths given, hiredis measures each by its terminating zero.
    const char* argv[] = {"HSET", node.c_str(), key.c_str(), text.c_str()};
    void* reply = redisCommandArgv(c, 4, argv, nullptr);
    EXPECT_NE(reply, nullptr);
    freeReplyObject(reply);
    redisFree(c);
  }
};

template <class Store>
class RealtimeDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // The order matters: a store that is not installed skips the test, and a reason left after
    // that means an installed store did not start, which is a failure.
    if (!store.Available(why)) GTEST_SKIP() << Store::kName << " store not available: " << why;
    ASSERT_TRUE(why.empty()) << Store::kName << " store did not start: " << why;
    std::string error;
    db = RealtimeDatabase::Open(store.endpoint(), error);
    ASSERT_TRUE(db) << error;
  }
  void TearDown() override {
    // Closing first cancels what is still queued, leaving Drain with what already runs.
    db.reset();
    engine::TaskPool::Drain();
  }

  DataSnapshot Read(const std::string& path) { return db->GetReference(path).GetValueAsync()->Result(); }
  int64_t Add(const std::string& path, int64_t delta) {
    return db->GetReference(path).IncrementAsync(delta)->Result().Value().template get<int64_t>();
  }

  // Declared before db so that it is destroyed after it; the Redis server and the SQLite folder go
  // away last.
  Store store;
  std::shared_ptr<RealtimeDatabase> db;
};

using Stores = ::testing::Types<SqliteStore, RedisStore>;
struct StoreNames {
  // Without this, GoogleTest would number the suites /0 and /1 instead of naming the stores.
  template <class T>
  static std::string GetName(int) {
    return T::kName;
  }
};
TYPED_TEST_SUITE(RealtimeDatabaseTest, Stores, StoreNames);

TYPED_TEST(RealtimeDatabaseTest, WhatWasNeverWrittenReadsAsNothing) {
  // Reading an absent node or counter succeeds with an empty snapshot that still carries its key.
  DataSnapshot node = this->Read("7_2026");
  EXPECT_EQ(node.Key(), "7_2026");
  EXPECT_TRUE(node.Children().empty());
  EXPECT_FALSE(node.HasChildren());
  DataSnapshot counter = this->Read("7_2026/Brazil");
  EXPECT_EQ(counter.Key(), "Brazil");
  EXPECT_FALSE(counter.Exists());
}

TYPED_TEST(RealtimeDatabaseTest, ATransactionIsHandedTheStoredValueOrNone) {
  platform::DatabaseReference brazil = this->db->RootReference().Child("7_2026").Child("Brazil");
  EXPECT_EQ(brazil.Key(), "Brazil");
  // Records what each handler run was given. Two entries after two transactions show that an
  // uncontended handler runs once.
  std::vector<std::optional<int64_t>> handed;
  auto addFive = [&](std::optional<int64_t> current) {
    handed.push_back(current);
    return current.value_or(0) + 5;
  };
  EXPECT_EQ(brazil.RunTransaction(addFive)->Result().Value(), 5);
  EXPECT_EQ(brazil.RunTransaction(addFive)->Result().Value(), 10);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0], std::nullopt);
  EXPECT_EQ(handed[1], std::optional<int64_t>(5));
  EXPECT_EQ(this->Read("7_2026/Brazil").Value(), 10);
}

TYPED_TEST(RealtimeDatabaseTest, AnIncrementAddsToTheStoredValue) {
  struct Case {
    int64_t delta, after;
  };
  // The deltas build on one another: 0 + 1 = 1, 1 + 41 = 42, 42 - 2 = 40, 40 + 0 = 40.
  for (const Case& c : {Case{1, 1}, Case{41, 42}, Case{-2, 40}, Case{0, 40}}) {
    EXPECT_EQ(this->Add("12_2026/Wales", c.delta), c.after) << c.delta;
    EXPECT_EQ(this->Read("12_2026/Wales").Value(), c.after);
  }
}

TYPED_TEST(RealtimeDatabaseTest, ANodeListsItsCountersInKeyOrder) {
  // Added out of key order, with a Brazil in another node that must not show up in the July
  // listing.
  this->Add("7_2026/Brazil", 3);
  this->Add("7_2026/Costa Rica", 1);
  this->Add("7_2026/Argentina", 2);
  this->Add("8_2026/Brazil", 9);
  DataSnapshot july = this->Read("7_2026");
  ASSERT_TRUE(july.HasChildren());
  std::vector<std::pair<std::string, int64_t>> seen;
  for (const DataSnapshot& child : july.Children()) seen.emplace_back(child.Key(), child.Value().get<int64_t>());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int64_t>>{{"Argentina", 2}, {"Brazil", 3}, {"Costa Rica", 1}}));
  EXPECT_EQ(july.Child("Costa Rica").Value(), 1);
  EXPECT_FALSE(july.Child("Wales").Exists());
}

TYPED_TEST(RealtimeDatabaseTest, RefusedPathsFailTheirTasksAndNothingElse) {
  enum class Op { Read, Transaction, Increment };
  struct Case {
    const char* path;
    Op op;
  };
  const Case cases[] = {
      {"", Op::Read},                  // the root is not read whole
      {"7_2026/Brazil/x", Op::Read},   // counters have no children
      {"7_2026", Op::Transaction},     // a node is no counter
      {"7_2026", Op::Increment},
      {"7.2026/Brazil", Op::Increment},
      {"7_2026/Bra#zil", Op::Transaction},
      {"$/Brazil", Op::Read},
      {"7_2026/[0]", Op::Increment},
      {"7_2026/Bra\x01zil", Op::Increment},
      {"7_2026/Brazil\x7f", Op::Read},
  };
  for (const Case& c : cases) {
    platform::DatabaseReference ref = this->db->GetReference(c.path);
    auto task = c.op == Op::Read          ? ref.GetValueAsync()
                : c.op == Op::Transaction ? ref.RunTransaction([](std::optional<int64_t>) { return int64_t{1}; })
                                          : ref.IncrementAsync(1);
    // Wait returns without throwing even for a faulted task, so the state can be checked before
    // Result rethrows the error. A refusal reaches the caller through the task and not from the
    // call that made it.
    task->Wait();
    EXPECT_TRUE(task->IsFaulted()) << c.path;
    EXPECT_THROW(task->Result(), platform::DatabaseError) << c.path;
  }
  // A result of 1 also shows that no refused case touched this counter.
  EXPECT_EQ(this->Add("7_2026/Brazil", 1), 1) << "the store still works";
}

TYPED_TEST(RealtimeDatabaseTest, AFailingHandlerLeavesTheCounterAsItWas) {
  this->Add("7_2026/Spain", 4);
  // The return type is spelled out because a body that only throws would be deduced as void.
  auto failed = this->db->GetReference("7_2026/Spain").RunTransaction([](std::optional<int64_t>) -> int64_t {
    throw std::runtime_error("handler failed");
  });
  EXPECT_THROW(failed->Result(), std::runtime_error);
  EXPECT_EQ(this->Read("7_2026/Spain").Value(), 4);
  EXPECT_EQ(this->Add("7_2026/Spain", 1), 5) << "the connection is usable after the failure";
}

TYPED_TEST(RealtimeDatabaseTest, AValueThatIsNoCounterIsReadAsTextAndKept) {
  this->Add("7_2026/Peru", 1);
  this->store.WriteText("7_2026", "Peru", "lots");
  EXPECT_EQ(this->Read("7_2026/Peru").Value(), "lots");
  EXPECT_EQ(this->Read("7_2026").Child("Peru").Value(), "lots");
  auto task = this->db->GetReference("7_2026/Peru").RunTransaction([](std::optional<int64_t> v) {
    return v.value_or(0) + 1;
  });
  // The handler cannot be given text, so the transaction fails rather than treat the value as
  // absent and overwrite it with 1.
  EXPECT_THROW(task->Result(), platform::DatabaseError);
  EXPECT_EQ(this->Read("7_2026/Peru").Value(), "lots");
}

// Two game processes count goals for one team at the same moment: not one
// of them may be lost, for either kind of update.
TYPED_TEST(RealtimeDatabaseTest, TwoProcessesCountEveryIncrement) {
  constexpr int kEach = 10'000;
  for (const char* mode : {"transaction", "increment"}) {
    const std::string path = std::string("7_2026/") + mode;
    std::vector<pid_t> workers;
    std::vector<int> starts;
    for (int i = 0; i < 2; ++i) {
      // The pipe is the start signal: a worker finds its read end as standard input, and the
      // parent writes to it once both workers exist, so that their updates overlap.
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
      posix_spawn_file_actions_addclose(&actions, fds[1]);
      std::string endpoint = this->store.endpoint(), count = std::to_string(kEach);
      // posix_spawn takes mutable char pointers and a null at the end. The strings behind them
      // have to live until the call returns.
      std::vector<char*> argv = {const_cast<char*>(DATABASE_WORKER), endpoint.data(), const_cast<char*>(path.c_str()),
                                 count.data(), const_cast<char*>(mode), nullptr};
      pid_t pid = -1;
      ASSERT_EQ(posix_spawn(&pid, DATABASE_WORKER, &actions, nullptr, argv.data(), environ), 0);
      posix_spawn_file_actions_destroy(&actions);
      close(fds[0]);
      workers.push_back(pid);
      starts.push_back(fds[1]);
    }
    for (int fd : starts) {
      EXPECT_EQ(write(fd, "g", 1), 1);
      close(fd);
    }
    for (pid_t pid : workers) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode << ": worker status " << status;
    }
    // Two workers with 10,000 updates each make 20,000; a lost update would leave less.
    EXPECT_EQ(this->Read(path).Value(), 2 * kEach) << mode;
  }
}

TEST(RealtimeDatabaseEndpointTest, EndpointsNameTheirStore) {
  struct Case {
    std::string endpoint;
    bool opens;
    std::string errorPart;
  };
  // The port may be left out; 0 and 65536 lie just outside the TCP range of 1 to 65535. The
  // accepted hosts need not exist, since opening judges the form of the endpoint.
  const Case cases[] = {
      {"sqlite:leaderboard.db", true, ""},
      {"sqlite:/var/lib/doredazi/board.db", true, ""},
      {"redis://127.0.0.1:6380", true, ""},
      {"redis://cache.studio.example", true, ""},
      {"redis://cache.studio.example/", true, ""},
      {"", false, "unknown database endpoint"},
      {"mysql://db:3306", false, "unknown database endpoint"},
      {"sqlite:", false, "names no file"},
      {"redis://", false, "names no host"},
      {"redis://:6379", false, "names no host"},
      {"redis://user@host:6379", false, "names no host"},
      {"redis://host:0", false, "port"},
      {"redis://host:65536", false, "port"},
      {"redis://host:six", false, "port"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto db = RealtimeDatabase::Open(c.endpoint, error);
    EXPECT_EQ(static_cast<bool>(db), c.opens) << c.endpoint;
    if (c.opens) {
      EXPECT_EQ(db->endpoint(), c.endpoint);
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.endpoint << ": " << error;
    }
  }
}

// A loopback port where nothing listens.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 lets the system pick a free port, which getsockname then reports. The socket is bound
  // but never listens, so after the close a connection to that port is refused.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// A store that cannot be reached fails each operation and is tried again at
// the next.
TEST(RealtimeDatabaseEndpointTest, UnreachableStoresFailEachOperation) {
  std::filesystem::path dir = FreshFolder("unreachable");
  std::filesystem::create_directories(dir / "board.db");  // a folder where the file should be
  for (const std::string& endpoint :
       {"sqlite:" + (dir / "board.db").string(), "redis://127.0.0.1:" + std::to_string(ClosedPort())}) {
    std::string error;
    auto db = RealtimeDatabase::Open(endpoint, error);
    // Opening succeeds although the store cannot be reached; the failure appears in each task.
    ASSERT_TRUE(db) << error;
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto task = db->GetReference("7_2026/Brazil").IncrementAsync(1);
      EXPECT_THROW(task->Result(), platform::DatabaseError) << endpoint;
    }
  }
  engine::TaskPool::Drain();
  std::filesystem::remove_all(dir);
}

// Another process holds the write lock longer than every wait: the update
// fails, writes nothing, and goes through once the lock is free.
TEST(SqliteBackendTest, ALockHeldThroughEveryWaitFailsTheUpdateOnly) {
  std::filesystem::path dir = FreshFolder("locked");
  const std::filesystem::path file = dir / "board.db";
  // With a wait of 1 ms the update gives up almost at once instead of holding up the test.
  platform::SqliteBackend backend(file, /*busyTimeoutMs=*/1);
  const platform::DatabasePath counter = platform::DatabasePath::Parse("7_2026/Brazil");
  // Sets the counter to 1 and creates the table before the lock is taken.
  EXPECT_EQ(backend.Increment(counter, 1), 1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and lock
  // nothing.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_THROW(backend.Increment(counter, 1), platform::DatabaseError);
  EXPECT_THROW(backend.Transaction(counter, [](std::optional<int64_t> v) { return v.value_or(0) + 1; }),
               platform::DatabaseError);
  ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(holder);
  // 1 + 1 = 2: neither refused update left anything behind.
  EXPECT_EQ(backend.Increment(counter, 1), 2);
  std::filesystem::remove_all(dir);
}

// A store that records its calls; its first call waits until the test lets
// it go.
class StalledBackend final : public platform::DatabaseBackend {
 public:
  nlohmann::json Read(const platform::DatabasePath& path) override { return Enter(path); }
  int64_t Transaction(const platform::DatabasePath& path, const platform::TransactionHandler& handler) override {
    Enter(path);
    return handler(std::nullopt);
  }
  int64_t Increment(const platform::DatabasePath& path, int64_t delta) override {
    Enter(path);
    return delta;
  }
  // get_future may be called once per promise, so a second call on the same backend would throw.
  void WaitUntilEntered() { entered_.get_future().wait(); }
  void Release() { release_.set_value(); }
  int maxConcurrent() const { return maxConcurrent_; }
  std::vector<std::string> calls;  // read once the queue is drained

 private:
  std::string Enter(const platform::DatabasePath& path) {
    // Counts the callers currently inside; maxConcurrent_ keeps the highest count, which stays 1
    // as long as the queue runs operations one by one.
    const int now = ++inside_;
    maxConcurrent_ = std::max(maxConcurrent_.load(), now);
    calls.push_back(path.ToString());
    // Just the first call signals and blocks: later calls pass straight through, and a second
    // set_value would throw.
    if (calls.size() == 1) {
      entered_.set_value();
      release_.get_future().wait();
    }
    --inside_;
    return path.ToString();
  }
  std::promise<void> entered_, release_;
  std::atomic<int> inside_{0}, maxConcurrent_{0};
};

TEST(RealtimeDatabaseQueueTest, OneOperationAtATimeInTheOrderAsked) {
  auto backend = std::make_shared<StalledBackend>();
  auto db = std::make_shared<RealtimeDatabase>(backend);
  std::vector<engine::TaskPtr<DataSnapshot>> tasks;
  // The backend returns the delta, so the result i identifies the operation that was asked for
  // with i.
  for (int i = 0; i < 20; ++i) tasks.push_back(db->GetReference("n/k" + std::to_string(i)).IncrementAsync(i));
  backend->WaitUntilEntered();
  EXPECT_FALSE(tasks.back()->IsCompleted()) << "everything waits behind the stalled call";
  backend->Release();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tasks[static_cast<size_t>(i)]->Result().Value(), i);
  engine::TaskPool::Drain();
  EXPECT_EQ(backend->maxConcurrent(), 1);
  ASSERT_EQ(backend->calls.size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(backend->calls[i], "n/k" + std::to_string(i));
}

TEST(RealtimeDatabaseQueueTest, ClosingCancelsWhatHasNotStarted) {
  auto backend = std::make_shared<StalledBackend>();
  auto db = std::make_shared<RealtimeDatabase>(backend);
  auto first = db->GetReference("a/b").GetValueAsync();
  // The first operation has to be running before the rest is queued and the database closed, or it
  // too could be canceled.
  backend->WaitUntilEntered();
  auto second = db->GetReference("a/c").IncrementAsync(2);
  auto third = db->GetReference("a/d").RunTransaction([](std::optional<int64_t>) { return int64_t{1}; });
  // Returns while the first call is still stalled, so closing does not wait for a running
  // operation.
  db.reset();
  EXPECT_TRUE(second->IsCanceled());
  EXPECT_TRUE(third->IsCanceled());
  backend->Release();
  EXPECT_EQ(first->Result().Value(), "a/b") << "the running call finishes";
  engine::TaskPool::Drain();
  EXPECT_EQ(backend->calls, std::vector<std::string>{"a/b"});
}

}  // namespace
