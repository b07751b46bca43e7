#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
class GameObject;
}

namespace testkit {

// Records every engine log line.
class LogRecorder {
 public:
  struct Line {
    engine::LogType type;
    std::string message;
    std::string stackTrace;
  };
  LogRecorder();
  ~LogRecorder();
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  size_t Count(engine::LogType type) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

// How often `fragment` occurs in `text`.
int CountOf(const std::string& text, const std::string& fragment);

// A fresh engine per test on a fake clock, with its own data folder.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Advances the fake clock by dt and runs one frame, n times; with
  // `waitForWorkers`, each frame also waits until the task pool is idle, so
  // that work handed to workers (network queries) ends before the next frame.
  void Frames(int n = 1, float dt = 1.0f / 60.0f);
  void Seconds(float seconds, float dt = 1.0f / 60.0f);
  // A touch down and up on the middle of the object, a frame each.
  void Tap(const std::string& path);
  void Tap(engine::GameObject* target);

  bool waitForWorkers = false;
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> eng;
  LogRecorder log;
};

}  // namespace testkit
