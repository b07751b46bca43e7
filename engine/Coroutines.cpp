// Resumable steps, timed invocations and messages of behaviours.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace engine {

Yield WaitFor(std::shared_ptr<AsyncOperation> op) {
  // A null operation costs one frame. Otherwise the lambda shares ownership, so the operation
  // outlives the wait.
  if (!op) return NextFrame();
  return WaitUntil([op] { return op->isDone; });
}

Yield WaitFor(std::shared_ptr<Task> task) {
  if (!task) return NextFrame();
  return WaitUntil([task] { return task->IsCompleted(); });
}

bool CoroutineHandle::running() const {
  // Id 0 is the empty handle. A handle may also outlast the engine, or name a routine that has
  // ended but is not yet swept.
  if (!id_ || !Engine::Exists()) return false;
  Routine* r = Engine::Instance().impl().FindRoutine(id_);
  return r && !r->finished;
}

bool Coroutine::await_suspend(Handle parent) {
  Engine::Impl& m = Engine::Instance().impl();
  Routine* self = m.current;
  // The child takes over the frame, runs under the host of the step being resumed and records that
  // step as its parent.
  Routine* child = m.StartRoutine(Release(), self ? self->host : nullptr, self ? self->id : 0);
  if (!child || child->finished) return false;  // ran to its end at once: go on
  // Left in the promise for Suspend, which Resume calls once the parent has given up control.
  parent.promise().pending = Yield{Yield::Kind::Child, 0, {}, {}, child->id};
  return true;
}

Routine* Engine::Impl::FindRoutine(uint64_t id) {
  auto it = routineById.find(id);
  return it == routineById.end() ? nullptr : it->second;
}

Routine* Engine::Impl::StartRoutine(Coroutine::Handle h, Behaviour* host, uint64_t parent) {
  if (!h) return nullptr;
  auto r = std::make_unique<Routine>();
  r->id = nextRoutineId++;
  r->handle = h;
  r->host = host;
  // The life record lets later passes detect a destroyed host without touching the host pointer.
  if (host) r->hostLife = host->life();
  r->parent = parent;
  Routine* raw = r.get();
  routines.push_back(std::move(r));
  // Registered before the first Resume, so that steps nested in this one can already find it as
  // their parent.
  routineById[raw->id] = raw;
  if (Routine* p = FindRoutine(parent)) p->children.push_back(raw->id);
  Resume(*raw);  // runs at once up to its first wait
  return raw;
}

void Engine::Impl::Resume(Routine& r) {
  // Resumes nest: a running step may start another. The outer one is put back afterwards, so
  // `current` names the innermost running step.
  Routine* outer = current;
  current = &r;
  r.running = true;
  r.handle.resume();
  r.running = false;
  current = outer;
  auto& promise = r.handle.promise();
  // An escaped exception is logged and ends only this step; its parent goes on as if the step had
  // finished normally.
  if (promise.error) {
    Debug::LogException(promise.error);
    promise.error = nullptr;
    StopRoutine(r);
    ResumeParentOf(r);
    return;
  }
  if (r.handle.done() || r.stopRequested) {
    // Read before StopRoutine destroys the frame. After a stop from inside, the parent is not
    // resumed here; RunRoutines lets it go on in a later frame, when it finds the child finished.
    bool ended = r.handle.done();
    StopRoutine(r);
    if (ended) ResumeParentOf(r);
    return;
  }
  Suspend(r);
}

void Engine::Impl::ResumeParentOf(const Routine& child) {
  // A parent goes on in the frame its nested step ended, as if one step.
  Routine* p = FindRoutine(child.parent);
  // The parent must be suspended on this very child. If the child ended during its first run, the
  // parent is still running inside await_suspend and continues by itself; resuming it here would
  // enter it twice.
  if (p && !p->finished && !p->running && p->wait.kind == Yield::Kind::Child && p->wait.child == child.id) {
    if (p->host && !p->hostLife->object) return;
    Resume(*p);
  }
}

void Engine::Impl::Suspend(Routine& r) {
  TimeState& t = Time::State();
  // Takes the wait out of the promise and leaves a plain next-frame wait there. The frame and
  // fixed-step counts recorded below keep a wait from ending in the step it began in.
  r.wait = std::move(r.handle.promise().pending);
  r.handle.promise().pending = Yield{};
  r.suspendFrame = t.frameCount;
  r.suspendFixedStep = fixedStepCount;
  r.suspendedInEndOfFrame = inEndOfFrame;
  // The deadline counts from the moment of suspension: 0.5 seconds begun at 10.0 gives 10.5, and
  // the step resumes in the first later update at or past that.
  if (r.wait.kind == Yield::Kind::Seconds) r.until = Time::timeAsDouble() + r.wait.seconds;
  if (r.wait.kind == Yield::Kind::RealSeconds) r.until = Time::realtimeSinceStartupAsDouble() + r.wait.seconds;
}

void Engine::Impl::StopRoutine(Routine& r) {
  if (r.finished) return;
  // A frame must not be destroyed while it executes, so Resume completes the stop once control is
  // back.
  if (r.running) {  // stopped from inside itself: ends when it next waits
    r.stopRequested = true;
    return;
  }
  // Set before the frame is destroyed and the children are stopped, so re-entry returns at once.
  // The Routine itself stays until the end-of-frame sweep, which keeps pointers to it valid.
  r.finished = true;
  if (r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
  // A nested step ends with its parent.
  for (uint64_t id : r.children)
    if (Routine* c = FindRoutine(id)) StopRoutine(*c);
}

void Engine::Impl::StopRoutinesOf(const Behaviour* host) {
  for (size_t i = 0; i < routines.size(); ++i)
    if (routines[i]->host == host && !routines[i]->finished) StopRoutine(*routines[i]);
}

void Engine::Impl::RunRoutines(Phase phase) {
  TimeState& t = Time::State();
  // Routines started during the pass are left out; they have already run to their first wait. The
  // reference below survives growth of the vector, because each Routine is allocated on its own.
  size_t n = routines.size();
  for (size_t i = 0; i < n; ++i) {
    Routine& r = *routines[i];
    if (r.finished || r.running) continue;
    if (r.host && !r.hostLife->object) {
      StopRoutine(r);
      continue;
    }
    const Yield& w = r.wait;
    bool laterFrame = t.frameCount > r.suspendFrame;
    bool ready = false;
    switch (w.kind) {
      case Yield::Kind::EndOfFrame:
        // A wait begun earlier in the frame ends in this frame's final phase; one begun during
        // that phase needs a later frame.
        ready = phase == Phase::EndOfFrame && (laterFrame || !r.suspendedInEndOfFrame);
        break;
      case Yield::Kind::FixedUpdate:
        // Compared by fixed step, not by frame, so a wait can end in the next step even within the
        // same frame.
        ready = phase == Phase::Fixed && fixedStepCount > r.suspendFixedStep;
        break;
      default:
        if (phase != Phase::Update || !laterFrame) break;
        switch (w.kind) {
          case Yield::Kind::NextFrame: ready = true; break;
          case Yield::Kind::Seconds: ready = Time::timeAsDouble() >= r.until; break;
          case Yield::Kind::RealSeconds: ready = Time::realtimeSinceStartupAsDouble() >= r.until; break;
          case Yield::Kind::Until: {
            // Starts false, so a condition that fails to complete keeps the step waiting. The
            // custom wait below does the reverse: without an answer it ends.
            bool done = false;
            SafeCall([&] { done = w.done(); });
            ready = done;
            break;
          }
          case Yield::Kind::Custom: {
            bool keep = false;
            SafeCall([&] { keep = w.custom->keepWaiting(); });
            ready = !keep;
            break;
          }
          case Yield::Kind::Child: {
            Routine* c = FindRoutine(w.child);
            // A child no longer found was swept after ending. This check also frees parents whose
            // child was stopped rather than run to its end.
            ready = !c || c->finished;
            break;
          }
          default: break;
        }
    }
    if (ready) Resume(*routines[i]);  // the vector may grow: index again
  }
  if (phase == Phase::EndOfFrame)
    std::erase_if(routines, [this](const std::unique_ptr<Routine>& r) {
      // The map holds plain pointers, so the entry goes together with its owner.
      if (r->finished) routineById.erase(r->id);
      return r->finished;
    });
}

void Engine::Impl::RunInvocations() {
  double now = Time::timeAsDouble();
  // Invocations added by the called methods wait for the next pass.
  size_t n = invocations.size();
  for (size_t i = 0; i < n; ++i) {
    if (invocations[i].cancelled || !invocations[i].hostLife->object || invocations[i].due > now) continue;
    // Host and name are copied because the called method may add invocations and so move the
    // vector's storage.
    Behaviour* host = invocations[i].host;
    std::string method = invocations[i].method;
    if (invocations[i].repeatRate < 0) {
      // A single invocation is retired before its call, so IsInvoking no longer counts it and the
      // method may schedule itself again.
      invocations[i].cancelled = true;
    } else {
      // Advances from the due time, not from now, to avoid drift: due 2.0 at rate 0.5, run at 2.3,
      // is next due at 2.5. A late entry runs once per pass, and the floor keeps a zero rate
      // moving forward.
      invocations[i].due += std::max(invocations[i].repeatRate, 0.0001f);
    }
    SafeCall([&] {
      if (!host->CallMessage(method))
        Debug::LogError("Trying to Invoke method: " + host->gameObject()->name() + "." + method +
                        " couldn't be called.");
    });
  }
  std::erase_if(invocations, [](const Invocation& v) { return v.cancelled || !v.hostLife->object; });
}

Behaviour::~Behaviour() = default;

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  auto h = routine.Release();
  if (!h) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" +
                    (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive!");
    // Release made this function the owner of the frame, so a refused start must destroy it.
    h.destroy();
    return {};
  }
  Routine* r = Engine::Instance().impl().StartRoutine(h, this, 0);
  return CoroutineHandle(r ? r->id : 0);
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) {
  Engine::Impl& m = Engine::Instance().impl();
  // Handles of routines started by another behaviour are ignored.
  if (Routine* r = m.FindRoutine(handle.id()); r && r->host == this) m.StopRoutine(*r);
}

void Behaviour::StopAllCoroutines() { Engine::Instance().impl().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& method, float delay) {
  // The negative rate marks a single invocation; InvokeRepeating clamps its rate to zero or more
  // so the two cannot be confused.
  Engine::Instance().impl().invocations.push_back({this, life(), method, Time::timeAsDouble() + delay, -1.0f});
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
  Engine::Instance().impl().invocations.push_back(
      {this, life(), method, Time::timeAsDouble() + delay, std::max(repeatRate, 0.0f)});
}

void Behaviour::CancelInvoke() {
  // Entries are only marked, since this may be called from a method that RunInvocations is running
  // while it walks the list.
  for (auto& v : Engine::Instance().impl().invocations)
    if (v.host == this) v.cancelled = true;
}

void Behaviour::CancelInvoke(const std::string& method) {
  for (auto& v : Engine::Instance().impl().invocations)
    if (v.host == this && v.method == method) v.cancelled = true;
}

bool Behaviour::IsInvoking() const {
  for (auto& v : Engine::Instance().impl().invocations)
    if (v.host == this && !v.cancelled) return true;
  return false;
}

bool Behaviour::IsInvoking(const std::string& method) const {
  for (auto& v : Engine::Instance().impl().invocations)
    if (v.host == this && !v.cancelled && v.method == method) return true;
  return false;
}

bool Behaviour::CallMessage(const std::string& method) {
  auto it = messages_.find(method);
  if (it == messages_.end()) return false;
  // Runs a copy, so the callable survives if the method replaces its registration or destroys this
  // behaviour.
  auto fn = it->second;
  fn(this);
  return true;
}

bool Behaviour::CallMessage(const std::string& method, const std::string& text) {
  auto it = textMessages_.find(method);
  if (it == textMessages_.end()) return false;
  auto fn = it->second;
  fn(this, text);
  return true;
}

}  // namespace engine
