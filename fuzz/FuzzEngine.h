#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// One engine for the whole run, on a fake clock, with a data folder of its
// own (removed at exit) and the log off: the code under test logs what it refuses, and the
// fuzzer's inputs are refused by the million.
inline engine::Engine& FuzzEngine() {
  static engine::Engine* running = [] {
    engine::Log::SetEnabled(false);
    engine::Application::Facts() = engine::DefaultAppFacts();
    // In memory where there is room: the code under test syncs what it writes.
    std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/doredazi-fuzz-XXXXXX" : "/tmp/doredazi-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) abort();
    static std::string made = folder;
    std::atexit([] { std::filesystem::remove_all(made); });
    engine::Application::Facts().persistentDataPath = folder;
    engine::Application::Facts().temporaryCachePath = folder + "/tmp";
    return new engine::Engine(engine::Engine::Config{std::make_shared<engine::FakeClock>()});
  }();
  return *running;
}
