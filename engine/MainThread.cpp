/*
 * Keeps one thread id, at first that of the first caller here, until MarkMainThread stores its own
 * caller's.
 */
#include "engine/MainThread.h"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id>& MainId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}
}  // namespace

bool IsMainThread() { return MainId().load() == std::this_thread::get_id(); }
void MarkMainThread() { MainId() = std::this_thread::get_id(); }

}  // namespace engine
