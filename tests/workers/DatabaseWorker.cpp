// One of the processes of the database tests and benches: adds 1 to one
// counter COUNT times, each a transaction or a plain increment waited for
// before the next. It starts at the first byte on its standard input, so the
// caller can let several begin together.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Task.h"
#include "platform/database/RealtimeDatabase.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: database_worker ENDPOINT NODE/KEY COUNT transaction|increment\n");
    return 2;
  }
  std::string error;
  auto database = platform::RealtimeDatabase::Open(argv[1], error);
  if (!database) {
    std::fprintf(stderr, "database_worker: %s\n", error.c_str());
    return 2;
  }
  platform::DatabaseReference counter = database->GetReference(argv[2]);
  const long count = std::strtol(argv[3], nullptr, 10);
  const bool transaction = std::string(argv[4]) == "transaction";
  char go;
  if (read(0, &go, 1) != 1) return 3;
  for (long i = 0; i < count; ++i) {
    auto task = transaction ? counter.RunTransaction([](std::optional<int64_t> v) { return v.value_or(0) + 1; })
                            : counter.IncrementAsync(1);
    try {
      task->Result();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "database_worker: operation %ld: %s\n", i, e.what());
      return 1;
    }
  }
  database.reset();
  engine::TaskPool::Drain();
  return 0;
}
