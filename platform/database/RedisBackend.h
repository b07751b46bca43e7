#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/database/DatabaseBackend.h"

struct redisContext;

namespace platform {

// The shared store: a Redis server that many game clients reach. A node is
// one hash under its own key, a counter a field of that hash. A transaction
// is optimistic (WATCH, read, MULTI, write, EXEC, again while another client
// changed the hash in between); the plain increment is one HINCRBY. The
// connection is made at the first call and again after any failure.
class RedisBackend final : public DatabaseBackend {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 6379;
    int connectTimeoutMs = 1000;
    int commandTimeoutMs = 2000;
    int maxTransactionAttempts = 1000;
  };
  explicit RedisBackend(Options options);
  ~RedisBackend() override;
  RedisBackend(const RedisBackend&) = delete;
  RedisBackend& operator=(const RedisBackend&) = delete;

  nlohmann::json Read(const DatabasePath& path) override;
  int64_t Transaction(const DatabasePath& path, const TransactionHandler& handler) override;
  int64_t Increment(const DatabasePath& path, int64_t delta) override;

  const Options& options() const { return options_; }
  // Transactions that had to start again since this backend was made.
  long long transactionRetries() const { return retries_; }

 private:
  struct Reply;
  redisContext* Connection();
  void Drop();
  // Sends the commands in one write and reads their replies in order; every
  // argument goes as its own binary-safe string.
  std::vector<Reply> Run(const std::vector<std::vector<std::string>>& commands);
  Reply Run(const std::vector<std::string>& command);

  Options options_;
  redisContext* context_ = nullptr;
  long long retries_ = 0;
};

}  // namespace platform
