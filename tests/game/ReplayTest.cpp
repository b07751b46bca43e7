#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MatchWorld.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "engine/media/GifDecoder.h"
#include "engine/render/Cloth.h"
#include "core/VxGameManager.h"
#include "game/replay/LowSpecMode.h"
#include "game/replay/Recorder.h"
#include "game/shooting/SlowMotion.h"
#include "platform/NativeShare.h"

using Assets::GifAssets::GifReplay::Recorder;

namespace {

namespace fs = std::filesystem;

class ReplayTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    platform::NativeShare::Reset();
  }
  void TearDown() override { platform::NativeShare::Reset(); }

  Recorder& recorder() { return *ui().replayRecorder; }
  // Frames until the replay has been encoded (the workers finish meanwhile).
  bool UntilEncoded(int limit = 600) {
    for (int i = 0; i < limit && recorder().isEncoding; ++i) {
      engine::TaskPool::Drain();
      Frames(1);
    }
    return !recorder().isEncoding;
  }
  static std::vector<uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Frames are taken every seventh of a second of game time, so slow motion
// spaces them out in real time, and a take ends by itself after ten seconds
// of recorded time.
TEST_F(ReplayTest, ATakeHasAFrameEverySeventhOfASecondUpToTenSeconds) {
  struct Case {
    const char* name;
    float slowFrom, slowScale;  // game seconds into the take; time scale from then on
  };
  const Case cases[] = {{"normal speed", 100, 1}, {"slow motion from the start", 0, 0.1f},
                        {"slow motion after two seconds", 2, 0.1f}};
  // The recorded time grows by one interval per frame; the take stops once it passes the limit.
  int expected = 0;
  for (float d = 0; !(d > 10.0f); d += 1.0f / 7) ++expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter();
    recorder().StartRecording();
    EXPECT_TRUE(recorder().isRecording);
    const float start = engine::Time::time();
    std::vector<float> taken;  // game time of every frame
    for (int frame = 0; frame < 60 * 200 && recorder().isRecording; ++frame) {
      if (engine::Time::time() - start >= c.slowFrom) engine::Time::setTimeScale(c.slowScale);
      if (recorder()._textures.size() > taken.size()) taken.push_back(engine::Time::time() - start);
      Frames(1);
    }
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(recorder().isRecording);
    EXPECT_EQ(static_cast<int>(recorder()._textures.size()), expected);
    for (size_t i = 1; i < taken.size(); ++i) {
      const float gap = taken[i] - taken[i - 1];
      ASSERT_GE(gap, 1.0f / 7 - 1e-4f) << i;
      ASSERT_LE(gap, 1.0f / 7 + 1.0f / 60 + 1e-4f) << i;  // at most one frame late
    }
    EXPECT_LE(recorder()._duration, 10 + 1.0f / 7 + 1e-3f);
    for (auto& t : recorder()._textures) {
      EXPECT_EQ(t->width(), 150);
      EXPECT_EQ(t->height(), 150);
    }
  }
}

TEST_F(ReplayTest, APlacementEndsTheTakeAndTheNextKickStartsAFreshOne) {
  Enter();
  recorder().StartRecording();
  Seconds(1);
  const size_t first = recorder()._textures.size();
  EXPECT_GE(first, 7u);
  ui().StopReplayRecording();
  EXPECT_FALSE(recorder().isRecording);
  Seconds(1);
  EXPECT_EQ(recorder()._textures.size(), first) << "nothing is filmed between kicks";
  recorder().StartRecording();
  Frames(1);
  EXPECT_EQ(recorder()._textures.size(), 1u);
  EXPECT_EQ(recorder().GetLastFrameOfGoal(), recorder()._textures.back());
}

// The replay of a take: a GIF of its frames at 14 hundredths each, the bar
// rising to full while it encodes, then the replay playing in the goal box.
TEST_F(ReplayTest, EncodingShowsRisingProgressThenPlaysTheReplay) {
  Enter();
  recorder().StartRecording();
  Seconds(2);
  Goal();
  Seconds(0.6f);
  const size_t frames = recorder()._textures.size();  // the take goes on until the replay is asked for
  int done = 0;
  ui().StartReplay([&] { ++done; });
  ASSERT_TRUE(ui().progress->gameObject()->activeSelf());
  std::vector<float> progress{ui().progress->fillAmount()};
  for (int i = 0; i < 600 && recorder().isEncoding; ++i) {
    Frames(1);
    progress.push_back(ui().progress->fillAmount());
  }
  // Frames can outrun the workers: the rest of the encoding is waited for.
  if (recorder().isEncoding) {
    engine::TaskPool::Drain();
    Frames(1);
    progress.push_back(ui().progress->fillAmount());
  }
  ASSERT_FALSE(recorder().isEncoding);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(ui().progress->gameObject()->activeSelf());
  EXPECT_EQ(done, 1);

  auto image = engine::GifDecoder::Decode(recorder().Binary);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frames.size(), frames);
  for (float delay : image->delays) EXPECT_FLOAT_EQ(delay, 0.14f);
  ASSERT_TRUE(recorder().AnimatedImage);
  EXPECT_TRUE(recorder().AnimatedImage->isPlaying());
  EXPECT_EQ(recorder().AnimatedImage->frameCount(), static_cast<int>(frames));
  auto* box = ui().replayBtn->GetComponent<engine::Image>();
  EXPECT_EQ(box->sprite(), recorder().AnimatedImage->sprite());
  Seconds(0.15f);
  EXPECT_EQ(recorder().AnimatedImage->frameIndex(), 1) << "at the replay's own rate, in real time";
  EXPECT_EQ(box->sprite(), recorder().AnimatedImage->sprite());

  // The next kick stops the preview and films anew.
  recorder().StartRecording();
  Frames(1);
  EXPECT_FALSE(recorder().AnimatedImage->isPlaying());
}

// Sharing hands over only a finished GIF of the replay asked for: at once
// after the encoding, when it ends during one, after encoding the take
// without one; a file that cannot be written shares nothing.
TEST_F(ReplayTest, ShareSendsOnlyAFinishedReplay) {
  enum class When { After, During, Without, Unwritable };
  struct Case {
    const char* name;
    When when;
  };
  const Case cases[] = {{"after the encoding", When::After},
                        {"during the encoding", When::During},
                        {"without an encoding", When::Without},
                        {"the file cannot be written", When::Unwritable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::NativeShare::Reset();
    platform::AttributionSdk::Reset();
    fs::remove_all(engine::Application::temporaryCachePath());
    if (c.when == When::Unwritable) {
      fs::create_directories(fs::path(engine::Application::temporaryCachePath()).parent_path());
      std::ofstream(engine::Application::temporaryCachePath()) << "a file where the folder goes";
    }
    Enter();
    recorder().StartRecording();
    Seconds(1);
    Goal();
    Seconds(0.6f);
    if (c.when == When::After) {
      ui().StartReplay();
      ASSERT_TRUE(UntilEncoded());
      ui().OnShareButtonClicked();
      EXPECT_EQ(platform::NativeShare::Shared().size(), 1u) << "shared at once";
    } else if (c.when == When::During) {
      recorder().Binary = {'o', 'l', 'd'};  // an earlier goal's GIF
      ui().StartReplay();
      ui().OnShareButtonClicked();
      EXPECT_TRUE(platform::NativeShare::Shared().empty()) << "waits for the encoding";
      ASSERT_TRUE(UntilEncoded());
    } else {
      ui().OnShareButtonClicked();
      EXPECT_TRUE(ui().replayShowing);
      ASSERT_TRUE(UntilEncoded());
    }
    const fs::path file = Recorder::ReplayPath();
    if (c.when == When::Unwritable) {
      EXPECT_TRUE(platform::NativeShare::Shared().empty());
      EXPECT_EQ(SentCount("Search", "share_button_pressed"), 0);
      EXPECT_TRUE(log.Contains("Replay not shared"));
      fs::remove(engine::Application::temporaryCachePath());
      continue;
    }
    ASSERT_EQ(platform::NativeShare::Shared().size(), 1u);
    const auto& shared = platform::NativeShare::Shared()[0];
    EXPECT_EQ(shared.subject, "Replay");
    EXPECT_EQ(shared.title, "Sharing");
    EXPECT_EQ(shared.text, "Check out my sick goal! " + MatchServices::Get().storeLink);
    EXPECT_EQ(shared.file, file.string());
    EXPECT_EQ(shared.mimeType, "image/gif");
    EXPECT_EQ(FileBytes(file), recorder().Binary);
    auto image = engine::GifDecoder::Decode(FileBytes(file));
    ASSERT_NE(image, nullptr) << "a finished GIF of this take";
    EXPECT_EQ(image->frames.size(), recorder()._textures.size());
    EXPECT_EQ(SentCount("Search", "share_button_pressed"), 1);
  }
}

TEST_F(ReplayTest, SharingTwiceOverwritesTheFile) {
  Enter();
  recorder().StartRecording();
  Seconds(0.5f);
  Goal();
  Seconds(0.6f);
  ui().OnShareButtonClicked();
  ASSERT_TRUE(UntilEncoded());
  const auto first = FileBytes(Recorder::ReplayPath());
  Seconds(2);
  recorder().StartRecording();
  Seconds(1.5f);
  Goal();
  Seconds(0.6f);
  ui().OnShareButtonClicked();
  ASSERT_TRUE(UntilEncoded());
  EXPECT_EQ(platform::NativeShare::Shared().size(), 2u);
  const auto second = FileBytes(Recorder::ReplayPath());
  EXPECT_NE(first, second);
  EXPECT_EQ(second, recorder().Binary);
  EXPECT_EQ(fs::path(Recorder::ReplayPath()).parent_path(), fs::path(engine::Application::temporaryCachePath()));
}

class LowEndManager : public StandardModule::VxGameManager {
 public:
  bool isHighEndDevice() override { return false; }
};

// Every device counts as high-end, so the adaptation only checks; a device
// that does not switches the costly effects off.
TEST_F(ReplayTest, LowSpecModeAppliesOnlyWhenTheDeviceIsNotHighEnd) {
  for (bool lowEnd : {false, true}) {
    SCOPED_TRACE(lowEnd ? "low-end device" : "high-end device");
    log.Clear();
    engine::GameObject* managerObject = nullptr;
    if (lowEnd) {
      engine::Application::Facts().isDebugBuild = true;  // the manager keeps the log on
      managerObject = engine::GameObject::Create("__app");
      managerObject->AddComponent<LowEndManager>();
    }
    auto* slow = engine::GameObject::Create("SlowMotion")->AddComponent<SlowMotion>();
    engine::GameObject* shadow = engine::GameObject::Create("BallShadow");
    engine::GameObject* flag = engine::GameObject::Create("PitchFlag");
    auto* cloth = flag->AddComponent<engine::Cloth>();
    auto* adaptation = engine::GameObject::Create("LowSpecMode")->AddComponent<LowSpecMode>();
    adaptation->ball_shadow = shadow;
    adaptation->flag = flag;
    Frames(2);
    EXPECT_TRUE(log.Contains("Checking for low spec mode..."));
    EXPECT_EQ(log.Contains("Low Spec Mode enabled"), lowEnd);
    EXPECT_EQ(shadow->activeSelf(), !lowEnd);
    EXPECT_EQ(cloth->enabled(), !lowEnd);
    EXPECT_EQ(slow->_mode, lowEnd ? "never" : "Sometimes");
    for (engine::GameObject* go : {managerObject, slow->gameObject(), shadow, flag, adaptation->gameObject()})
      if (go) engine::Object::Destroy(go);
    Frames(1);
  }
}

}  // namespace
