/*
 * Checks that a task started through AsyncUtils completes successfully even when its action
 * throws, with the exception's text logged as an error.
 */
#include "core/AsyncUtils.h"

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/EngineFixture.h"

namespace {

using StandardModules::Utils::AsyncUtils;

class AsyncUtilsTest : public testkit::EngineTest {
 protected:
  // The listener can be called from the worker's thread, so errors is guarded by the mutex here
  // and in the test.
  AsyncUtilsTest() {
    listener = engine::Log::AddThreadedListener([this](const std::string& m, const std::string&, engine::LogType t) {
      std::lock_guard lock(mutex);
      if (t == engine::LogType::Error) errors.push_back(m);
    });
  }
  ~AsyncUtilsTest() override { engine::Log::RemoveListener(listener); }

  int listener = 0;
  std::mutex mutex;
  std::vector<std::string> errors;
};

TEST_F(AsyncUtilsTest, FailureIsLoggedAndTheTaskStillCompletes) {
  auto task = AsyncUtils::TryTaskRun([] { throw std::runtime_error("disk gone"); });
  task->Wait();
  EXPECT_TRUE(task->IsCompletedSuccessfully());
  std::lock_guard lock(mutex);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("disk gone"), std::string::npos);
}

TEST_F(AsyncUtilsTest, ActionRunsOnAWorker) {
  bool ran = false;
  auto task = AsyncUtils::TryTaskRun([&] { ran = true; });
  // Wait has to return before ran is read, because the worker writes it without a lock.
  task->Wait();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(task->IsCompletedSuccessfully());
}

}  // namespace
