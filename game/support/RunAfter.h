#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/GameObject.h"

// A delayed task that its owner can cancel together with the owner's other
// pending tasks (the match controller resets every shot through it).
class RunAfter final : public engine::Behaviour {
 public:
  RunAfter();

  // Runs `task` after `time` seconds of game time, on a new "RunAfter" object.
  static void runAfter(const void* owner, std::function<void()> task, float time);
  // Cancels every pending task of `owner`; tasks of other owners still fire.
  static void removeTasks(const void* owner);
  static size_t pendingCount(const void* owner);

 private:
  void Run();
  void RemoveFromOwner();

  static std::map<const void*, std::vector<engine::Ref<RunAfter>>>& _hash();
  const void* _owner = nullptr;
  std::function<void()> _task;
};
