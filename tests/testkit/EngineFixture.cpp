/*
 * Gives each engine test its own data folder, fake clock, reset global state and log recorder, and
 * takes them down in reverse dependency order. Tests move time only through Frames, on which
 * Seconds and Tap are built, so a run does not depend on the real clock.
 */
#include "testkit/EngineFixture.h"

#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Task.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace testkit {

LogRecorder::LogRecorder() {
  // The listener holds `this`, so the destructor has to remove it before the recorder goes away.
  id_ = engine::Log::AddListener([this](const std::string& m, const std::string& st, engine::LogType t) {
    lines_.push_back({t, m, st});
  });
}

LogRecorder::~LogRecorder() { engine::Log::RemoveListener(id_); }

bool LogRecorder::Contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.message.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogRecorder::Count(engine::LogType type) const {
  size_t n = 0;
  for (auto& l : lines_)
    if (l.type == type) ++n;
  return n;
}

int CountOf(const std::string& text, const std::string& fragment) {
  int n = 0;
  // Moving on by one character counts overlapping matches: "aa" occurs twice in "aaa".
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

EngineTest::EngineTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterized tests have slashes in their names, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  dataDir = std::filesystem::temp_directory_path() / ("doredazi-test-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  // Application facts are global. They are set before the preferences reload and the engine
  // starts, so neither sees the previous test's paths.
  engine::Application::Facts() = engine::DefaultAppFacts();
  engine::Application::Facts().persistentDataPath = dataDir.string();
  engine::Application::Facts().temporaryCachePath = (dataDir / "tmp").string();
  engine::Log::SetEnabled(true);
  engine::PlayerPrefs::Reload();
  engine::Random::InitState(12345);
  engine::Input::Reset();
  eng = std::make_unique<engine::Engine>(engine::Engine::Config{clock});
}

EngineTest::~EngineTest() {
  // The engine goes first, then the pool is drained, and only then are the clock and the folder
  // taken from under them.
  eng.reset();
  engine::TaskPool::Drain();
  engine::InstallClock(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    clock->Advance(dt);
    eng->Frame(dt);
    if (waitForWorkers) engine::TaskPool::WaitIdle();
  }
}

// Rounds up to whole frames: 1 s at a dt of 0.3 runs 4 frames, never less than the time asked for.
void EngineTest::Seconds(float seconds, float dt) { Frames(static_cast<int>(std::ceil(seconds / dt)), dt); }

void EngineTest::Tap(const std::string& path) {
  engine::GameObject* target = engine::GameObject::Find(path);
  // ASSERT_TRUE leaves only this function; the calling test carries on after the recorded failure.
  ASSERT_TRUE(target) << path;
  Tap(target);
}

void EngineTest::Tap(engine::GameObject* target) {
  engine::Rect r = engine::RectTransform::Of(target)->worldRect();
  engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at});
  // The press gets a frame of its own, so that down and up are not handled together.
  Frames(1);
  engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at});
  Frames(1);
}

}  // namespace testkit
