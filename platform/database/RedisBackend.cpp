/*
 * Stores each node as a Redis hash and its counters as fields, over a single hiredis connection.
 * Connection opens it at the first command, and a connection failure or failed transaction drops
 * it, so that the next command starts on a new one. Commands go out in batches through Run, which
 * copies the replies before they are freed. Nothing here locks, so calls must come one at a time.
 */
#include "platform/database/RedisBackend.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <optional>

#include "platform/database/DatabaseError.h"

namespace platform {
namespace {

// Splits into whole seconds and microseconds: 2500 ms gives 2 s and 500000 us.
timeval Millis(int ms) { return timeval{ms / 1000, (ms % 1000) * 1000}; }

// A counter as Redis keeps it: decimal text. Anything else is handed on as
// text for the reader to judge.
nlohmann::json ParseStored(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text: "12" becomes 12, while "1.5" or a value too large for
  // 64 bits stays text.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
  return text;
}

void RequireCounter(const DatabasePath& path) {
  if (path.depth() != 2) throw DatabaseError("only a counter (node/key) can be written, not " + path.ToString());
}

}  // namespace

// The part of a reply the backend reads, copied out of hiredis's object.
struct RedisBackend::Reply {
  int type = REDIS_REPLY_NIL;
  long long integer = 0;
  std::string text;
  std::vector<Reply> elements;

  static Reply From(const redisReply* r) {
    Reply reply;
    reply.type = r->type;
    reply.integer = r->integer;
    if (r->str) reply.text.assign(r->str, r->len);
    // Array replies nest, as those of HGETALL and EXEC do, so the elements are copied the same
    // way.
    for (size_t i = 0; i < r->elements; ++i) reply.elements.push_back(From(r->element[i]));
    return reply;
  }
};

RedisBackend::RedisBackend(Options options) : options_(std::move(options)) {}

RedisBackend::~RedisBackend() { Drop(); }

void RedisBackend::Drop() {
  if (context_) redisFree(context_);
  context_ = nullptr;
}

redisContext* RedisBackend::Connection() {
  if (context_) return context_;
  const std::string where = options_.host + ":" + std::to_string(options_.port);
  redisContext* c = redisConnectWithTimeout(options_.host.c_str(), options_.port, Millis(options_.connectTimeoutMs));
  if (!c) throw DatabaseError("Redis: cannot connect to " + where + ": out of memory");
  if (c->err) {
    std::string why = c->errstr;
    redisFree(c);
    throw DatabaseError("Redis: cannot connect to " + where + ": " + why);
  }
  if (redisSetTimeout(c, Millis(options_.commandTimeoutMs)) != REDIS_OK) {
    redisFree(c);
    throw DatabaseError("Redis: cannot set the time-out on " + where);
  }
  // Kept only once set-up is complete; after a failure above, context_ is still null and the next
  // call tries again.
  context_ = c;
  return c;
}

// Queues all commands first and then reads one reply for each, in the same order. Arguments travel
// with their lengths, so a key with a space such as "Costa Rica" stays one argument.
std::vector<RedisBackend::Reply> RedisBackend::Run(const std::vector<std::vector<std::string>>& commands) {
  redisContext* c = Connection();
  for (const auto& command : commands) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& arg : command) {
      argv.push_back(arg.data());
      lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
      std::string why = c->errstr;
      Drop();
      throw DatabaseError("Redis: " + why);
    }
  }
  std::vector<Reply> replies;
  for (size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(c, &raw) != REDIS_OK || !raw) {
      // A broken or timed-out connection: its state is unknown, so it goes.
      std::string why = c->err ? c->errstr : "no reply";
      Drop();
      throw DatabaseError("Redis: " + why);
    }
    replies.push_back(Reply::From(static_cast<redisReply*>(raw)));
    freeReplyObject(raw);
  }
  // Checked only after all replies are read; one left unread would be taken for the answer to the
  // next command. An error reply by itself does not close the connection.
  for (const auto& reply : replies)
    if (reply.type == REDIS_REPLY_ERROR) throw DatabaseError("Redis: " + reply.text);
  return replies;
}

RedisBackend::Reply RedisBackend::Run(const std::vector<std::string>& command) {
  return std::move(Run(std::vector<std::vector<std::string>>{command}).front());
}

nlohmann::json RedisBackend::Read(const DatabasePath& path) {
  const auto& parts = path.parts();
  if (parts.size() == 1) {
    Reply all = Run({"HGETALL", parts[0]});
    nlohmann::json node = nlohmann::json::object();
    // HGETALL lists fields and values in turn, so elements 0 and 1 make the first counter. A
    // missing node gives no elements and so an empty object.
    for (size_t i = 0; i + 1 < all.elements.size(); i += 2)
      node[all.elements[i].text] = ParseStored(all.elements[i + 1].text);
    return node;
  }
  if (parts.size() == 2) {
    Reply value = Run({"HGET", parts[0], parts[1]});
    return value.type == REDIS_REPLY_NIL ? nlohmann::json(nullptr) : ParseStored(value.text);
  }
  throw DatabaseError("only a node or a counter can be read, not " + path.ToString());
}

// Works without holding a lock on the server: the hash is watched, read and written only if nobody
// changed it in between. The handler runs anew in each attempt, so it must bear being called
// several times. WATCH covers the whole hash, so a write to another counter of the node also
// forces a retry.
int64_t RedisBackend::Transaction(const DatabasePath& path, const TransactionHandler& handler) {
  RequireCounter(path);
  const std::string& key = path.parts()[0];
  const std::string& field = path.parts()[1];
  for (int attempt = 0; attempt < options_.maxTransactionAttempts; ++attempt) {
    if (attempt > 0) ++retries_;
    try {
      // WATCH must come before HGET, or a write between the two would go unnoticed. Reply 1 is the
      // one of HGET.
      std::vector<Reply> read = Run({{"WATCH", key}, {"HGET", key, field}});
      std::optional<int64_t> current;
      if (read[1].type != REDIS_REPLY_NIL) {
        nlohmann::json stored = ParseStored(read[1].text);
        if (!stored.is_number_integer()) throw DatabaseError("the value at " + path.ToString() + " is no counter");
        current = stored.get<int64_t>();
      }
      const int64_t value = handler(current);
      // Replies 0 and 1 only confirm MULTI and the queued HSET; reply 2, from EXEC, tells whether
      // the write happened.
      std::vector<Reply> done = Run({{"MULTI"}, {"HSET", key, field, std::to_string(value)}, {"EXEC"}});
      // EXEC answers nil when another client wrote the hash after WATCH.
      if (done[2].type == REDIS_REPLY_ARRAY) {
        // An error of the HSET itself sits inside the EXEC array, where the check in Run does not
        // look.
        if (!done[2].elements.empty() && done[2].elements[0].type == REDIS_REPLY_ERROR)
          throw DatabaseError("Redis: " + done[2].elements[0].text);
        return value;
      }
    } catch (...) {
      // A watch or a half-sent transaction may still hang on the connection.
      Drop();
      // Errors, including those from the handler, go to the caller at once; only a nil EXEC leads
      // to another attempt.
      throw;
    }
  }
  throw DatabaseError("Redis: the transaction at " + path.ToString() + " met a write by another client " +
                      std::to_string(options_.maxTransactionAttempts) + " times in a row");
}

int64_t RedisBackend::Increment(const DatabasePath& path, int64_t delta) {
  RequireCounter(path);
  // Redis counts a missing field as 0, so adding 5 to a counter not yet stored gives 5.
  Reply value = Run({"HINCRBY", path.parts()[0], path.parts()[1], std::to_string(delta)});
  if (value.type != REDIS_REPLY_INTEGER) throw DatabaseError("Redis: HINCRBY gave no integer");
  return value.integer;
}

}  // namespace platform
