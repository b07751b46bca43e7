/*
 * Runs a function after a delay by giving each task its own object and timer. A table groups the
 * pending tasks by owner pointer, which serves only as a key, so removeTasks can cancel one
 * owner's tasks alone.
 */
#include "game/support/RunAfter.h"

#include <algorithm>

RunAfter::RunAfter() { RegisterMessage("Run", &RunAfter::Run); }

std::map<const void*, std::vector<engine::Ref<RunAfter>>>& RunAfter::_hash() {
  static std::map<const void*, std::vector<engine::Ref<RunAfter>>> hash;
  return hash;
}

void RunAfter::runAfter(const void* owner, std::function<void()> task, float time) {
  auto* go = engine::GameObject::Create("RunAfter");
  auto* r = go->AddComponent<RunAfter>();
  r->_owner = owner;
  r->_task = std::move(task);
  _hash()[owner].emplace_back(r);
  r->Invoke("Run", time);
}

void RunAfter::removeTasks(const void* owner) {
  auto it = _hash().find(owner);
  if (it == _hash().end()) return;
  // Taken out of the table first, so the loop does not depend on an entry that could change while
  // objects are destroyed.
  auto pending = std::move(it->second);
  _hash().erase(it);
  for (auto& r : pending)
    if (r) {
      r->CancelInvoke();
      r->_task = nullptr;
      engine::Object::Destroy(r->gameObject());
    }
}

size_t RunAfter::pendingCount(const void* owner) {
  auto it = _hash().find(owner);
  if (it == _hash().end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](auto& r) { return bool(r); }));
}

void RunAfter::RemoveFromOwner() {
  auto it = _hash().find(_owner);
  if (it == _hash().end()) return;
  std::erase_if(it->second, [this](const engine::Ref<RunAfter>& r) { return !r || r.get() == this; });
  if (it->second.empty()) _hash().erase(it);
}

void RunAfter::Run() {
  // Moved to a local because the task may call removeTasks for its own owner, which clears _task
  // while the function is still running.
  auto task = std::move(_task);
  _task = nullptr;
  if (task) task();
  // Looks the owner up afresh, since the task may have removed the entry or added new tasks to it.
  RemoveFromOwner();
  CancelInvoke();
  engine::Object::Destroy(gameObject());
}
