/*
 * Checks when coroutines resume, what ends them, and how invocations by name are timed. The small
 * coroutines at the top record the frame they resume in or count their resumptions, and the tests
 * step frames of known length and compare. StartCoroutine runs a step at once up to its first
 * wait, so a counter is already 1 before a frame has passed. Coroutines belong to a host component
 * and end with it, and liveRoutineCount shows whether anything is left over.
 */
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Keeps waiting for `n` questions.
class CountDown : public CustomYieldInstruction {
 public:
  explicit CountDown(int n) : left_(n) {}
  // The decrement comes after the comparison, so CountDown(3) answers true three times and false
  // on the fourth question. Asked once a frame, it resumes in frame 4; being asked more often
  // would show as an earlier frame.
  bool keepWaiting() override { return left_-- > 0; }

 private:
  int left_;
};

Coroutine Inner(double seconds) { co_await WaitForSeconds(seconds); }

// Takes a function that builds the wait, not the wait itself, so conditions that capture the
// current frame do so when the step runs. The parameter is by value because the coroutine keeps
// its own copy across suspensions; resumedAt must outlive the coroutine.
Coroutine WaitThenMark(std::function<Yield()> wait, int64_t* resumedAt) {
  co_await wait();
  *resumedAt = Time::frameCount();
}

Coroutine NestedThenMark(double seconds, int64_t* resumedAt) {
  co_await Inner(seconds);
  *resumedAt = Time::frameCount();
}

// Runs without end, so n is 1 plus the number of resumptions until something stops it.
Coroutine Count(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

class CoroutineTest : public testkit::EngineTest {
 protected:
  // Initialised after the EngineTest base has been constructed, so the engine is there when the
  // object is created.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Frame counts are not negative, so -1 cannot be mistaken for a real frame.
constexpr int64_t kNever = -1;

struct WaitCase {
  const char* what;
  std::function<Yield()> wait;  // empty: the nested step
  int64_t atScale0, atScale01, atScale1;  // frame (of 0.1 s real) it resumes in
};

TEST_F(CoroutineTest, WaitsUnderTimeScales) {
  // With frames of 0.1 s, a scaled wait of 0.3 s takes 3 frames at scale 1. At scale 0.1 a frame
  // adds 0.01 s, which makes 30 frames, and at scale 0 it does not end. The realtime wait takes 3
  // in each column.
  const WaitCase cases[] = {
      {"next frame", [] { return NextFrame(); }, 1, 1, 1},
      {"zero seconds", [] { return WaitForSeconds(0); }, 1, 1, 1},
      {"scaled seconds", [] { return WaitForSeconds(0.3); }, kNever, 30, 3},
      {"real seconds", [] { return WaitForSecondsRealtime(0.3); }, 3, 3, 3},
      {"condition", [] { return WaitUntil([start = Time::frameCount()] { return Time::frameCount() >= start + 4; }); },
       4, 4, 4},
      {"while", [] { return WaitWhile([start = Time::frameCount()] { return Time::frameCount() < start + 2; }); }, 2,
       2, 2},
      {"end of frame", [] { return WaitForEndOfFrame(); }, 1, 1, 1},
      {"fixed step", [] { return WaitForFixedUpdate(); }, kNever, 2, 1},
      {"custom wait object asked once per frame", [] { return WaitFor(std::make_shared<CountDown>(3)); }, 4, 4, 4},
      {"async scene load", [] { return WaitFor(SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive)); }, 4,
       4, 4},
      {"nested step", {}, kNever, 30, 3},
  };
  SceneManager::RegisterScene("Other", [] {});
  for (const WaitCase& c : cases)
    for (float scale : {0.0f, 0.1f, 1.0f}) {
      SCOPED_TRACE(std::string(c.what) + " at time scale " + std::to_string(scale));
      Time::setTimeScale(scale);
      int64_t start = Time::frameCount();
      int64_t resumedAt = kNever;
      if (c.wait)
        host->StartCoroutine(WaitThenMark(c.wait, &resumedAt));
      else
        host->StartCoroutine(NestedThenMark(0.3, &resumedAt));
      EXPECT_EQ(resumedAt, kNever) << "never in the frame it began";
      // 40 frames go past the longest expected wait of 30, so a row still waiting then counts as
      // one that does not resume.
      for (int i = 0; i < 40 && resumedAt == kNever; ++i) Frames(1, 0.1f);
      int64_t expected = scale == 0 ? c.atScale0 : (scale < 1 ? c.atScale01 : c.atScale1);
      // The marker is kept as it is; subtracting start from it would turn it into a meaningless
      // frame offset.
      EXPECT_EQ(resumedAt == kNever ? kNever : resumedAt - start, expected);
      // Waits that have not ended still point at this round's resumedAt, so they are stopped
      // before it goes out of scope.
      host->StopAllCoroutines();
    }
}

TEST_F(CoroutineTest, StartingRunsTheStepAtOnceUpToItsFirstWait) {
  int n = 0;
  CoroutineHandle h = host->StartCoroutine(Count(&n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(h.running());
  Frames(2);
  EXPECT_EQ(n, 3);
}

TEST_F(CoroutineTest, AStepThatNeverWaitsEndsAtOnce) {
  bool ran = false;
  // The pointer is passed as an argument and not captured: a coroutine copies its parameters into
  // its frame, while captures live in the lambda object, which is gone after this statement.
  CoroutineHandle h = host->StartCoroutine([](bool* r) -> Coroutine {
    *r = true;
    co_return;
  }(&ran));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(h.running());
}

TEST_F(CoroutineTest, StopOneOrAll) {
  int a = 0, b = 0;
  CoroutineHandle ha = host->StartCoroutine(Count(&a));
  host->StartCoroutine(Count(&b));
  host->StopCoroutine(ha);
  Frames(2);
  // Stopped before a frame passed, a keeps its first 1, while b reaches 1 + 2 = 3.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(ha.running());
  host->StopAllCoroutines();
  Frames(2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(eng->liveRoutineCount(), 0u);
}

TEST_F(CoroutineTest, AStepEndsWithItsHost) {
  struct Case {
    const char* what;
    void (*end)(Host*);
    // The count is 1 at the start and 2 after one frame. Destroy leaves the host working until the
    // end of the next frame, so that frame adds a third; DestroyImmediate and deactivation stop
    // the count at 2.
    int resumes;  // destruction waits for the end of the frame
  };
  const Case cases[] = {
      {"object destroyed", [](Host* h) { Object::Destroy(h->gameObject()); }, 3},
      {"component destroyed", [](Host* h) { Object::Destroy(h); }, 3},
      {"object destroyed at once", [](Host* h) { Object::DestroyImmediate(h->gameObject()); }, 2},
      {"object deactivated", [](Host* h) { h->gameObject()->SetActive(false); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    h->StartCoroutine(Count(&n));
    Frames(1);
    c.end(h);
    Frames(3);
    EXPECT_EQ(n, c.resumes);
    EXPECT_EQ(eng->liveRoutineCount(), 0u);
  }
}

TEST_F(CoroutineTest, ANestedStepEndsWithItsParent) {
  int inner = 0;
  auto outer = [](int* n) -> Coroutine { co_await Count(n); };
  CoroutineHandle h = host->StartCoroutine(outer(&inner));
  Frames(1);
  // The waiting parent and the nested step count as separate routines, so two are live; stopping
  // the parent must take both away.
  EXPECT_EQ(eng->liveRoutineCount(), 2u);
  host->StopCoroutine(h);
  Frames(2);
  EXPECT_EQ(inner, 2);
  EXPECT_EQ(eng->liveRoutineCount(), 0u);
}

TEST_F(CoroutineTest, AStepCanStopItselfAndEndsAtItsNextWait) {
  int after = 0;
  host->StartCoroutine([](Host* self, int* n) -> Coroutine {
    co_await NextFrame();
    // The running step cannot be torn down in the middle of its own code. It goes on to its next
    // co_await and is not resumed after that, so the count stays at 1.
    self->StopAllCoroutines();
    ++*n;  // still runs: the step is on the stack
    co_await NextFrame();
    ++*n;
  }(host, &after));
  Frames(3);
  EXPECT_EQ(after, 1);
}

TEST_F(CoroutineTest, AnExceptionInAStepIsLoggedAndEndsOnlyThatStep) {
  int other = 0;
  host->StartCoroutine(Count(&other));
  CoroutineHandle bad = host->StartCoroutine([]() -> Coroutine {
    co_await NextFrame();
    throw std::runtime_error("step failed");
  }());
  Frames(3);
  EXPECT_FALSE(bad.running());
  EXPECT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("step failed"));
  // 1 at the start plus 3 frames: the failure in one step did not cost the other a resumption.
  EXPECT_EQ(other, 4);
  EXPECT_TRUE(host->alive());
}

TEST_F(CoroutineTest, AFailingNestedStepLetsItsParentGoOn) {
  bool parentDone = false;
  host->StartCoroutine([](bool* done) -> Coroutine {
    // The inner exception is logged and not rethrown from this co_await, so the parent carries on
    // as if the nested step had finished.
    co_await []() -> Coroutine {
      co_await NextFrame();
      throw std::runtime_error("inner failed");
    }();
    *done = true;
  }(&parentDone));
  Frames(3);
  EXPECT_TRUE(log.Contains("inner failed"));
  EXPECT_TRUE(parentDone);
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  int n = 0;
  CoroutineHandle h = host->StartCoroutine(Count(&n));
  EXPECT_FALSE(h.running());
  // The refusal comes before the body runs: not even the part ahead of the first wait is executed.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(CoroutineTest, WaitsForATaskOfThePool) {
  auto task = TaskPool::Run([] { return 7; });
  // Waiting here removes the timing of the pool thread from the test: the task is finished before
  // the coroutine asks, so the resume frame is fixed.
  task->Wait();
  int64_t resumedAt = kNever;
  host->StartCoroutine(WaitThenMark([task] { return WaitFor(task); }, &resumedAt));
  Frames(1);
  EXPECT_EQ(resumedAt, 1);
}

TEST_F(CoroutineTest, EndOfFrameWaitAskedAtTheEndOfAFrameResumesAtTheNextFramesEnd) {
  int64_t resumedAt = kNever;
  eng->endOfFrame.Add([&] {
    // The callback runs at the end of each frame, and the frame check starts just one routine, in
    // frame 1. That frame's end is already under way, so the wait must not be satisfied by it and
    // resumes in frame 2.
    if (Time::frameCount() == 1) host->StartCoroutine(WaitThenMark([] { return WaitForEndOfFrame(); }, &resumedAt));
  });
  Frames(3);
  EXPECT_EQ(resumedAt, 2);
}

// Timed invocations of named members.
class Pinger : public Behaviour {
 public:
  int pings = 0;
  // Invoke looks a method up by its text name, so the name has to be registered with the method
  // first.
  Pinger() { RegisterMessage("Ping", &Pinger::Ping); }
  void Ping() { ++pings; }
};

class InvokeTest : public testkit::EngineTest {
 protected:
  Pinger* p = GameObject::Create("p")->AddComponent<Pinger>();
};

TEST_F(InvokeTest, OnceAfterADelayOfScaledTime) {
  p->Invoke("Ping", 0.5f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  EXPECT_TRUE(p->IsInvoking());
  // 0.4 s have passed, short of the 0.5 s delay. The frames at scale 0 add nothing, and two more
  // at scale 1 bring it to 0.6 s.
  Frames(4, 0.1f);
  EXPECT_EQ(p->pings, 0);
  Time::setTimeScale(0);
  Frames(10, 0.1f);
  EXPECT_EQ(p->pings, 0);
  Time::setTimeScale(1);
  Frames(2, 0.1f);
  EXPECT_EQ(p->pings, 1);
  Frames(10, 0.1f);
  EXPECT_EQ(p->pings, 1);
  EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(InvokeTest, RepeatingCancelAndPending) {
  struct Case {
    const char* what;
    void (*cancel)(Pinger*);
    int pingsAfterOneSecond;
  };
  const Case cases[] = {
      {"not cancelled", [](Pinger*) {}, 3},  // at 0.2, 0.5, 0.8
      {"cancelled by name", [](Pinger* q) { q->CancelInvoke("Ping"); }, 1},
      {"all cancelled", [](Pinger* q) { q->CancelInvoke(); }, 1},
      {"other name cancelled", [](Pinger* q) { q->CancelInvoke("Pong"); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pinger* q = GameObject::Create("q")->AddComponent<Pinger>();
    q->InvokeRepeating("Ping", 0.2f, 0.3f);
    // At 0.3 s only the call due at 0.2 s has happened, so each cancel comes between the first and
    // second calls. The 7 frames after it bring the time to 1 s.
    Frames(3, 0.1f);
    EXPECT_EQ(q->pings, 1);
    c.cancel(q);
    Frames(7, 0.1f);
    EXPECT_EQ(q->pings, c.pingsAfterOneSecond);
    // A repeating call stays pending as long as it is not cancelled, so the rows that reach 3 are
    // those still invoking.
    EXPECT_EQ(q->IsInvoking("Ping"), c.pingsAfterOneSecond == 3);
    Object::Destroy(q->gameObject());
    Frames(1);
  }
}

TEST_F(InvokeTest, ADestroyedHostIsNeverInvoked) {
  p->Invoke("Ping", 0.1f);
  Object::Destroy(p->gameObject());
  Frames(5, 0.1f);
  // The invocation was still pending when its host was destroyed; it must be dropped quietly,
  // without an error in the log.
  EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(InvokeTest, AnUnknownMemberIsLogged) {
  p->Invoke("Nope", 0);
  Frames(1);
  // The message must contain the name asked for, so that a misspelt one can be found from the log.
  EXPECT_TRUE(log.Contains("Nope"));
}

}  // namespace
