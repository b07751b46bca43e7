/*
 * Feeds made-up device answers to the device facts scene and reads back the text it displays. The
 * answers are a process-wide override, reset before and after each test. One test covers a bridge
 * that answers and then, in the same running scene, one that cannot be reached.
 */
#include "app/DeviceFactsScene.h"

#include "core/FrameRateController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/DeviceBridge.h"
#include "platform/SettingsFile.h"
#include "testkit/EngineFixture.h"

namespace {

class DeviceFactsSceneTest : public testkit::EngineTest {
 protected:
  DeviceFactsSceneTest() { platform::SettingsSection<platform::DeviceAnswers>::Reset(); }
  ~DeviceFactsSceneTest() override { platform::SettingsSection<platform::DeviceAnswers>::Reset(); }
  std::string Facts() {
    auto* go = engine::GameObject::Find("DeviceFacts/SafeArea/Panel/Facts");
    // A missing object yields a text of its own, so a failed lookup shows up in the failure
    // message instead of crashing.
    return go ? go->GetComponent<engine::Text>()->text() : std::string("(none)");
  }
};

TEST_F(DeviceFactsSceneTest, ShowsTheBridgesAnswersTheRateAndTheCallbackRoundTrip) {
  platform::DeviceAnswers answers;
  answers.sdkInt = 29;
  answers.accelerometerRotation = 1;
  answers.fontScale = 1.4f;
  platform::SettingsSection<platform::DeviceAnswers>::Override(answers);
  app::RegisterDeviceFactsScene();
  engine::SceneManager::LoadScene("DeviceFacts");
  Frames(200);
  const std::string facts = Facts();
  for (const char* line : {"SDK level: 29\n", "Text size: extra large\n", "Auto-rotate: on\n", "Power save: off\n",
                           "Native bridge: {\"answered\":true}\n"})
    EXPECT_NE(facts.find(line), std::string::npos) << line << " in\n" << facts;

  EXPECT_EQ(facts.find("Frame rate: measuring"), std::string::npos) << "measured after the first window";

  // The scene is not loaded again: the new answers must reach the text within 40 frames. The SDK
  // line then shows the Java exception, while bold text falls back to "no".
  answers.reachable = false;
  platform::SettingsSection<platform::DeviceAnswers>::Override(answers);
  Frames(40);
  EXPECT_NE(Facts().find("SDK level: java.lang.NullPointerException"), std::string::npos) << Facts();
  EXPECT_NE(Facts().find("Bold text: no\n"), std::string::npos);
}

}  // namespace
