#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class RichText;
}

namespace StandardModules::VxPlayTests {

// What ends a test routine when it fails.
class TestFailedError : public std::runtime_error {
 public:
  TestFailedError() : std::runtime_error("Test failed, aborting coroutine with exception") {}
};

// The state and the steps of play tests that run inside the application:
// the running test's name, the results, assertions, look-ups of what the
// screens show, and the result file at the end. Main thread only.
class Utils {
 public:
  static constexpr const char* kResultsPath = "Logs/VxPlayTestsResults.txt";

  static inline bool testsCalled = false;
  static inline bool exitAppOnComplete = false;
  static inline std::string currentTest;
  static inline int32_t totalTests = 0;
  static inline std::vector<std::string> testResults;
  static inline int32_t passedTests = 0;
  static inline bool RunningTest = false;

  // Error-level "=== VxPlayTests === " + text.
  static void TestLog(const std::string& text);
  static const std::string& CurrentTest() { return currentTest; }
  static void CurrentTest(const std::string& name);
  static float TimeScale() { return timeScale_; }
  // The engine's time scale too.
  static void TimeScale(float value);

  static void VxAssert(bool pass, const std::string& text);
  static void VxAssert(bool pass, const std::function<std::string()>& text);
  static void TestPassed();
  // Records the failure, then throws TestFailedError to end the test routine.
  [[noreturn]] static void TestFailed();
  // The failure's records without the throw, for a wait that ends its routine itself.
  static void RecordFailure();
  // Writes the result file and quits with 0.
  static void Complete();

  // Whether `shown` holds `wanted`, case aside.
  static bool HoldsText(const std::string& shown, const std::string& wanted);
  // The first shown rich text whose text holds `text`, case aside.
  static engine::RichText* FindText(const std::string& text);
  static engine::GameObject* FindGameObject(const std::function<bool(engine::GameObject*)>& condition);
  template <class T>
  static T* FindObjectOfType(const std::function<bool(T*)>& condition) {
    for (T* found : engine::FindObjectsOfType<T>())
      if (condition(found)) return found;
    return nullptr;
  }
  template <class T>
  static bool Exists(const std::function<bool(T*)>& condition) {
    return FindObjectOfType<T>(condition) != nullptr;
  }
  static engine::GameObject* FindChildWithName(engine::GameObject* parent, const std::string& name);
  static bool FindButtonWithText(const std::string& /*text*/) { return false; }
  static void ClickButtonWithText(const std::string& /*text*/) {}

  // A new run's state (tests run many in one process).
  static void Reset();

 private:
  static inline float timeScale_ = 1;
};

}  // namespace StandardModules::VxPlayTests
