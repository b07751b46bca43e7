/*
 * Boots the whole start-up with a made-up battery and checks that the debug panel reports it and
 * is really drawn. SetUp writes the battery's files and points the application facts at them
 * before the first scene loads. The test then runs to the menu, reads the panel's text, and
 * compares the screen corner with the block shown and hidden.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "frontend/FrontEnd.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace {

// A debug build's start-up on a machine with a battery, drawn offscreen.
class DebugPanelRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    engine::AppFacts& facts = engine::Application::Facts();
    facts.isDebugBuild = true;
    // One folder per supply, with one small file per fact, as Linux lays out its power supplies.
    auto battery = dataDir / "power_supply" / "BAT0";
    std::filesystem::create_directories(battery);
    std::ofstream(battery / "type") << "Battery\n";
    std::ofstream(battery / "capacity") << "57\n";
    std::ofstream(battery / "status") << "Discharging\n";
    facts.powerSupplyPath = (dataDir / "power_supply").string();
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    app::InstallStartup({});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
  }
  void TearDown() override {
    frontEnd.reset();
    // The hooks outlive the fixture, so they are emptied for the next test.
    StandardModule::Hooks() = {};
  }
  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

TEST_F(DebugPanelRenderTest, TheBatteryBlockShowsInTheCornerAcrossScenes) {
  // Gives up after 1200 frames, so a stuck start-up fails at the assertion below instead of
  // hanging.
  for (int i = 0; i < 1200 && engine::SceneManager::GetActiveScene().name() != "MainMenu"; ++i) Frames(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
  Seconds(11);
  engine::GameObject* line = engine::GameObject::Find("DebugPanel/Battery/Line0");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->activeInHierarchy());
  EXPECT_EQ(line->GetComponent<engine::Text>()->text(), "Battery Level: 57%");
  // The corner's green channel with and without the block (rows run bottom up).
  auto corner = [&] {
    frontEnd->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    long sum = 0;
    // Adds up 70 rows of 170 pixels; the + 1 picks green out of each four-byte pixel.
    for (int y = 10; y < 80; ++y)
      for (int x = 10; x < 180; ++x) sum += rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4 + 1];
    return sum;
  };
  long shown = corner();
  line->transform()->parent()->gameObject()->SetActive(false);
  // The second call draws again with the block hidden. The shown sum must be under nine tenths of
  // that one: below 900 against 1000.
  EXPECT_LT(shown, corner() * 9 / 10) << "the box darkens the corner";
}

}  // namespace
