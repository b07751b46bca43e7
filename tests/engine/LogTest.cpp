/*
 * Checks what the log hands on: message, type and stack trace, to whom and from which thread. The
 * fixture's log collects lines for most tests, while Listen() adds a main-thread listener and a
 * threaded one that write into one vector, so their order shows. The stack tests call small helper
 * functions and look for those names in the frames. Listeners and the on/off switch are reached
 * through static calls on Log, so tests have to undo what they change.
 */
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class LogTest : public testkit::EngineTest {
 protected:
  // The lambdas refer to a vector local to the test body, which is already gone here. This
  // destructor runs before the base fixture's, so they are removed before anything logged during
  // its teardown could reach them.
  ~LogTest() override { Log::RemoveListener(main_), Log::RemoveListener(any_); }
  // Both listeners keep a reference to the caller's vector, not a copy, so it has to stay alive
  // while anything may log.
  void Listen(std::vector<std::string>& heard) {
    main_ = Log::AddListener([&](const std::string& m, const std::string&, LogType) { heard.push_back("main:" + m); });
    any_ = Log::AddThreadedListener(
        [&](const std::string& m, const std::string&, LogType) { heard.push_back("any:" + m); });
  }
  int main_ = 0, any_ = 0;
};

TEST_F(LogTest, EachKindReachesListenersWithItsType) {
  struct Case {
    void (*log)();
    LogType type;
  };
  const Case cases[] = {
      {[] { Debug::Log("m"); }, LogType::Log},
      {[] { Debug::LogWarning("m"); }, LogType::Warning},
      {[] { Debug::LogError("m"); }, LogType::Error},
      {[] { Debug::LogException(std::runtime_error("m")); }, LogType::Exception},
      {[] { Debug::LogAssertion("m"); }, LogType::Assert},
      {[] { Debug::Assert(false, "m"); }, LogType::Assert},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one line, so the previous case's line has to go first.
    log.Clear();
    c.log();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, c.type);
    EXPECT_NE(log.lines()[0].message.find("m"), std::string::npos);
  }
  log.Clear();
  Debug::Assert(true, "fine");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LogTest, AnExceptionNamesItsType) {
  Debug::LogException(std::invalid_argument("bad"));
  EXPECT_TRUE(log.Contains("std::invalid_argument: bad"));
}

void NamedCaller() { Debug::LogError("from a named function"); }

TEST_F(LogTest, TheStackTraceNamesTheFunctionsOnTheStack) {
  NamedCaller();
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& trace = log.lines()[0].stackTrace;
  EXPECT_NE(trace.find("NamedCaller"), std::string::npos) << trace;
  EXPECT_NE(trace.find("TheStackTraceNamesTheFunctionsOnTheStack"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("Log::Message"), std::string::npos) << "the log's own frames are left out\n" << trace;
}

std::string TraceFromHere() { return Log::StackTrace(); }

TEST_F(LogTest, AStackTraceAskedForStartsAtItsCaller) {
  std::string trace = TraceFromHere();
  // The symbol may be printed with or without its anonymous namespace, so both spellings count.
  EXPECT_TRUE(trace.starts_with("TraceFromHere") || trace.starts_with("(anonymous namespace)::TraceFromHere"))
      << trace;
}

}  // namespace

namespace Outer::Inner {
struct Reporter {
  // Inlined into its caller, this function might have no stack frame of its own, and frames[0]
  // would then not name it.
  [[gnu::noinline]] static std::vector<StackFrame> Member() { return Log::StackFrames(); }
};
[[gnu::noinline]] std::vector<StackFrame> FreeFunction() { return Log::StackFrames(); }
}  // namespace Outer::Inner

namespace {

TEST_F(LogTest, StackFramesNameTheTypesNamespaceTheMethodAndTheLine) {
  struct Case {
    const char* what;
    std::vector<StackFrame> (*call)();
    bool member;
    const char* typeNamespace;
    const char* method;
  };
  const Case cases[] = {
      {"a member of a type in nested namespaces", &Outer::Inner::Reporter::Member, true, "Outer.Inner", "Member"},
      {"a function of no type", &Outer::Inner::FreeFunction, false, "", "FreeFunction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StackFrame> frames = c.call();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].member, c.member);
    // A free function's typeNamespace is not compared, so the empty string in its case is just a
    // filler.
    if (c.member) {
      EXPECT_EQ(frames[0].typeNamespace, c.typeNamespace);
    }
    EXPECT_EQ(frames[0].method, c.method);
    EXPECT_GT(frames[0].line, 0) << "built with line information";
    // GoogleTest puts the test's name into the class it generates for the body, so the caller's
    // frame can be recognised by it.
    EXPECT_NE(frames[1].function.find("StackFramesNameTheTypesNamespaceTheMethodAndTheLine"), std::string::npos)
        << frames[1].function;
  }
}

TEST_F(LogTest, MainThreadListenersRunFirstAndHearOnlyTheMainThread) {
  std::vector<std::string> heard;
  Listen(heard);
  Debug::Log("main");
  // Joining at once means the worker's line is in the vector before the main thread reads it, and
  // the two never write at the same time.
  std::thread([] { Debug::Log("worker"); }).join();
  EXPECT_EQ(heard, (std::vector<std::string>{"main:main", "any:main", "any:worker"}));
}

TEST_F(LogTest, TheSwitchOffPassesNothing) {
  std::vector<std::string> heard;
  Listen(heard);
  Log::SetEnabled(false);
  Debug::LogError("hidden");
  std::thread([] { Debug::Log("hidden too"); }).join();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.lines().empty());
  Log::SetEnabled(true);
  Debug::Log("shown");
  // One message heard by both listeners, hence two entries.
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(LogTest, AListenerMayLogAndRemoveListeners) {
  // Declared ahead of the listener, which captures it by reference and needs its own id, known
  // only after AddListener returns.
  int id = 0;
  int calls = 0;
  id = Log::AddListener([&](const std::string& m, const std::string&, LogType) {
    ++calls;
    if (m == "first") {
      Log::RemoveListener(id);
      // Logged after the removal, so it must not come back to this listener: calls stays at 1,
      // where a listener still registered would also count this message and "second".
      Debug::Log("from inside");
    }
  });
  Debug::Log("first");
  Debug::Log("second");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("from inside"));
}

}  // namespace
