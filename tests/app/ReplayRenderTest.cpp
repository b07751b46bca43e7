/*
 * Draws real scenes without a window and checks the pixels and the GIF bytes that come out. Before
 * each test the fixture makes an offscreen front end, or skips the test where the machine cannot
 * draw that way. The tests step the engine frame by frame, let the replay recorder take and encode
 * its textures, then look at the result in two ways: by decoding the GIF, or by reading back the
 * frame drawn last. A screenshot draws that frame, so it has to come before the pixel reads that
 * depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/input/ScriptedInput.h"
#include "engine/media/GifDecoder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "frontend/FrontEnd.h"
#include "game/MatchServices.h"
#include "game/replay/Recorder.h"
#include "game/practice/DebugPanels.h"
#include "game/scene/MainWorld.h"
#include "game/scene/PracticeScenes.h"
#include "game/scene/ScriptedPlayer.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"
#include "game/ui/UIController.h"
#include "platform/NativeShare.h"
#include "testkit/EngineFixture.h"
#include "testkit/OutsideGifDecoders.h"

namespace {

namespace fs = std::filesystem;
using Assets::GifAssets::GifReplay::Recorder;
using engine::Color;

// Rendered offscreen (no display needed): the recorder's real frames.
class ReplayRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    // A skip here returns from SetUp at once, so the test body does not run, but TearDown still
    // does.
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    MatchServices::Reset();
    MatchServices::Get().TeamName = "Brazil";
    platform::NativeShare::Reset();
    // DOREDAZI_SCREENSHOTS=folder keeps the pictures to look at.
    const char* keep = std::getenv("DOREDAZI_SCREENSHOTS");
    // A variable that is set but empty counts as unset, and the pictures then go into the test's
    // own data folder.
    shots = keep && *keep ? fs::path(keep) : dataDir / "shots";
    fs::create_directories(shots);
  }
  void TearDown() override {
    frontEnd.reset();
    platform::NativeShare::Reset();
  }

  // Renders a new frame before saving it, so the picture shows the state reached by the frames
  // just stepped, and the same frame is left for Pixel and ReadFrame.
  void Screenshot(const std::string& name) {
    frontEnd->Render();
    std::string error;
    EXPECT_TRUE(frontEnd->Screenshot((shots / (name + ".png")).string(), error)) << error;
  }
  // The last rendered frame's pixel, x and y from the bottom left.
  Color Pixel(int x, int y) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    // Four bytes a pixel, rows from the bottom: at a width of 540, pixel (20, 20) starts at byte
    // (20 * 540 + 20) * 4 = 43280. The point must lie inside the frame.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], 255);
  }
  // Encoding needs both the workers and the main loop, so each turn finishes the pending tasks and
  // then steps one frame. After 600 frames it gives up and returns false.
  bool UntilEncoded(Recorder& r) {
    for (int i = 0; i < 600 && r.isEncoding; ++i) {
      engine::TaskPool::Drain();
      Frames(1);
    }
    return !r.isEncoding;
  }
  fs::path WriteGif(const std::vector<uint8_t>& bytes, const std::string& name) {
    fs::path p = shots / name;
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

  std::unique_ptr<frontend::FrontEnd> frontEnd;
  fs::path shots;
};

bool Near(const std::array<uint8_t, 3>& a, Color b) {
  // The tolerance of 0.06 is about 15 steps of 255, room for a GIF's limited palette. A floor red
  // of 0.9 read back as 225 gives 0.882 and passes.
  auto close = [](uint8_t v, float f) { return std::abs(static_cast<float>(v) / 255.0f - f) < 0.06f; };
  return close(a[0], b.r) && close(a[1], b.g) && close(a[2], b.b);
}

std::array<uint8_t, 3> TexturePixel(const engine::Texture2D& t, int x, int y) {  // y from the bottom
  Color c = t.GetPixel(x, y);
  // The added half rounds to the nearest byte where the cast alone would cut down: 0.5 gives 127.5
  // + 0.5 = 128, not 127.
  return {static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
          static_cast<uint8_t>(c.b * 255 + 0.5f)};
}

// A scene with a known top and bottom: sky colour above, a flat unlit red
// floor below. The GIF's first row is the sky, in our decoder and in
// ffmpeg's and ImageMagick's, and every frame lasts 14 hundredths.
TEST_F(ReplayRenderTest, TheReplayIsTheRightWayUpInEveryDecoder) {
  const Color sky{0.1f, 0.2f, 0.8f, 1}, floor{0.9f, 0.1f, 0.1f, 1};
  auto* cameraObject = engine::GameObject::Create("Replay Camera");
  cameraObject->transform()->setPosition({0, 1, -5});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->setClearFlags(engine::CameraClearFlags::SolidColor);
  camera->setBackgroundColor(sky);
  camera->setEnabled(false);  // drawn only when the recorder asks
  engine::GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Floor");
  ground->transform()->setLocalScale({10, 1, 10});
  auto material = std::make_shared<engine::Material>("Unlit/Color");
  material->setColor(floor);
  ground->GetComponent<engine::MeshRenderer>()->setSharedMaterial(material);
  auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
  recorder->Camera = camera;
  Frames(1);
  recorder->StartRecording();
  Seconds(1);
  recorder->EncodeToGif({});
  ASSERT_TRUE(UntilEncoded(*recorder));
  // The number of textures taken is the figure that each decoder's frame count is held against
  // below.
  const size_t frames = recorder->_textures.size();
  // One second at 14 hundredths a frame is 7.14 frames, so seven is the least that a full take can
  // hold.
  ASSERT_GE(frames, 7u);

  const auto& last = *recorder->_textures.back();
  // Textures and our own decoder count rows from the bottom, so row 149 is sky and row 0 is floor.
  // The outside decoders count from the top, and there the two expectations change places.
  EXPECT_TRUE(Near(TexturePixel(last, 75, 149), sky)) << "textures keep their rows bottom up";
  EXPECT_TRUE(Near(TexturePixel(last, 75, 0), floor));
  auto ours = engine::GifDecoder::Decode(recorder->Binary);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(ours->frames.size(), frames);
  EXPECT_TRUE(Near(TexturePixel(*ours->frames.back(), 75, 149), sky));
  EXPECT_TRUE(Near(TexturePixel(*ours->frames.back(), 75, 0), floor));

  const fs::path gif = WriteGif(recorder->Binary, "known-scene.gif");
  for (const char* decoder : {"ffmpeg", "ImageMagick"}) {
    SCOPED_TRACE(decoder);
    std::string why;
    auto outside = std::string(decoder) == "ffmpeg" ? testkit::DecodeWithFfmpeg(gif, why)
                                                    : testkit::DecodeWithImageMagick(gif, why);
    // A tool that is not installed is passed over with a note, and the loop goes on to the other
    // one. A decoder that is there but fails still fails the test.
    if (!outside && why.find("not installed") != std::string::npos) {
      std::printf("skipped %s: %s\n", decoder, why.c_str());
      continue;
    }
    ASSERT_TRUE(outside) << why;
    EXPECT_EQ(outside->frames.size(), frames);
    // Comparing with a list of the same length checks the delay of each frame: eight frames must
    // give eight times 14.
    EXPECT_EQ(outside->delaysCs, std::vector<int>(frames, 14));
    EXPECT_TRUE(Near(outside->At(frames - 1, 75, 0), sky)) << "the first row is the top";
    EXPECT_TRUE(Near(outside->At(frames - 1, 75, 149), floor));
  }
}

// The game scene: a goal scored with a real kick shows its last frame in the
// goal box; the replay button shows the bar while it encodes, then the
// replay plays in the box at its own rate.
TEST_F(ReplayRenderTest, TheGoalScreenShowsTheStillTheProgressAndTheReplay) {
  // A fixed seed gives the same series of aims in each run.
  engine::Random::InitState(3);
  RegisterMainScene();
  engine::SceneManager::LoadScene("Main");
  Frames(30);
  UIController& ui = *UIController::Instance;
  Recorder& recorder = *ui.replayRecorder;
  ASSERT_TRUE(recorder.Camera);
  EXPECT_EQ(recorder.Camera->gameObject()->name(), "ReplayCamera");
  bool scored = false, decided = false;
  // The listener writes to locals of this test by reference, so it is removed right after the
  // loop, before the first assertion that could leave the function.
  auto token = GoalDetermine::EventFinishShoot.Add(
      [&](bool goal, Area) {
        decided = true;
        scored = goal;
      },
      nullptr);
  for (int kick = 0; kick < 20 && !scored; ++kick) {
    // Waits, for at most 600 frames, until isShooting is set and _isShoot is not, so the next kick
    // is not planned while the last one is still under way.
    for (int i = 0; i < 600 && !(Shoot::share->isShooting() && !Shoot::share->_isShoot); ++i) Frames(1);
    Frames(3);
    engine::ScriptedInput input;
    ScriptedPlayer player(*Shoot::share, *CameraManager::share->_cameraMainComponent);
    ScriptedPlayer::Kick shot;
    shot.aim = {engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(0.4f, 2.0f), 0};
    // The whole kick is queued up front and then played out by the frames stepped below.
    for (auto& events : player.Plan(shot)) input.Queue(events);
    // Cleared for each kick, or the result of the one before would end the wait at once.
    decided = false;
    for (int i = 0; i < 60 * 8 && !decided; ++i) Frames(1);
    if (scored) break;
    Frames(2);
    // A miss can lead to the continue screen or, after a further 1.6 seconds, to the game over
    // screen. Both are answered so that the next turn finds a running game.
    if (ui.IsContinueScreenShown()) ui.StartGame(false, true);
    Seconds(1.6f);
    if (ui.IsGameOverShown()) ui.StartSinglePlayerGame(true);
  }
  GoalDetermine::EventFinishShoot.Remove(token);
  ASSERT_TRUE(scored) << "no kick went in";
  Seconds(0.6f);
  ASSERT_TRUE(ui.canvasGoalScreen->activeSelf());
  auto* box = ui.replayBtn->GetComponent<engine::Image>();
  ASSERT_TRUE(box->sprite());
  const auto& take = recorder._textures;
  // Compares the texture handles themselves, so a copy with the same pixels would not do.
  EXPECT_NE(std::find(take.begin(), take.end(), box->sprite()->texture), take.end()) << "the still is a frame of the take";
  Screenshot("goal-screen-still");
  const engine::Rect boxRect = box->rectTransform()->worldRect();
  // Twenty pixels in from the box's lower left corner, with world units taken as frame pixels.
  const Color still = Pixel(static_cast<int>(boxRect.x + 20), static_cast<int>(boxRect.y + 20));
  // The differences in green and blue are added up: green 0.15 and blue 0.22 give 0.06 + 0.02 =
  // 0.08, which still counts as the panel.
  EXPECT_GT(std::abs(still.g - 0.09f) + std::abs(still.b - 0.2f), 0.1f) << "the box shows the pitch, not the panel";

  ui.StartReplay();
  recorder.SetProgress(0.4f);  // as the bar stands part way through
  Screenshot("goal-screen-progress");
  ASSERT_TRUE(UntilEncoded(recorder));
  Screenshot("goal-screen-replay-1");
  const int first = recorder.AnimatedImage->frameIndex();
  // At 14 hundredths a frame, 0.3 seconds moves the replay on by about two frames.
  Seconds(0.3f);
  EXPECT_NE(recorder.AnimatedImage->frameIndex(), first);
  Screenshot("goal-screen-replay-2");
  EXPECT_TRUE(ui.canvasGoalScreen->activeSelf()) << "the goal screen stays while the replay plays";
  WriteGif(recorder.Binary, "Replay.gif");
}

// The practice scene's screen, then its debug panels opened over it.
TEST_F(ReplayRenderTest, ThePracticeSceneDrawsItsMatchAndDebugPanels) {
  RegisterPracticeScenes();
  engine::SceneManager::LoadScene("Practice");
  Seconds(0.5f);
  Screenshot("practice");
  std::vector<uint8_t> before;
  int w = 0, h = 0;
  ASSERT_TRUE(frontEnd->ReadFrame(before, w, h));
  auto* panel = engine::FindObjectOfType<ShootDebug>(true);
  ASSERT_NE(panel, nullptr);
  panel->gameObject()->SetActive(true);
  Frames(1);
  Screenshot("practice-debug");
  std::vector<uint8_t> after;
  ASSERT_TRUE(frontEnd->ReadFrame(after, w, h));
  size_t changed = 0;
  // Looks at the red byte of each pixel only, so the count is in pixels. Both frames must have the
  // same size, as one index serves both. In a frame of 540 by 960, more than 129600 of the 518400
  // pixels have to change.
  for (size_t i = 0; i < after.size(); i += 4) changed += after[i] != before[i];
  EXPECT_GT(changed, after.size() / 4 / 4) << "the panels cover much of the view";
}

}  // namespace
