/*
 * Covers what happens around a scene change: parameters handed to the next scene, the fade that
 * hides the load, the tracking popup's texts and the per-platform visibility switch. Components
 * are built in code and stepped with frames, and the results are read from their labels, active
 * flags or the log.
 */
#include "core/Fader.h"

#include "core/DataTrackingPopup.h"
#include "core/Scenes.h"
#include "core/ShowOnlyTargetPlatform.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "testkit/EngineFixture.h"

namespace {

class SceneFlowTest : public testkit::EngineTest {
 protected:
  SceneFlowTest() {
    engine::Application::Facts().isDebugBuild = true;
    // The parameters are static, so values from an earlier test would spoil the check that they
    // start out empty.
    Scenes::parameters.reset();
  }
};

TEST_F(SceneFlowTest, SceneParametersAreEmptyUntilALoadHandsSomeOn) {
  EXPECT_EQ(Scenes::getParam("level"), "");
  engine::SceneManager::RegisterScene("Next", [] {});
  Scenes::Load("Next", "level", "3");
  EXPECT_EQ(Scenes::getParam("level"), "3");
  EXPECT_EQ(Scenes::getParam("other"), "");
  Scenes::setParam("mode", "hard");
  EXPECT_EQ(Scenes::getParam("mode"), "hard");
  // A key can be added once; a second value for "mode" throws instead of replacing the first.
  EXPECT_THROW(Scenes::setParam("mode", "easy"), std::invalid_argument);
}

TEST_F(SceneFlowTest, FadeCoversLoadsUnderTheCoverThenClearsAndRemovesItself) {
  bool loaded = false;
  engine::SceneManager::RegisterScene("Next", [&] { loaded = true; });
  Initiate::Fade("Next", engine::Color::black(), 1.4f);
  Fader* fader = engine::FindObjectOfType<Fader>();
  ASSERT_NE(fader, nullptr);
  EXPECT_TRUE(fader->start);
  float highest = 0;
  int frames = 0;
  // The loop ends when the fader is gone, and the frame limit keeps a fader that never finishes
  // from hanging the test.
  for (; frames < 2000 && engine::FindObjectOfType<Fader>(); ++frames) {
    Frames(1);
    // The fader is looked up afresh because the frame just run may have destroyed it. The peak is
    // kept since alpha falls again before the end.
    if (Fader* f = engine::FindObjectOfType<Fader>()) highest = std::max(highest, f->alpha);
  }
  EXPECT_TRUE(loaded);
  EXPECT_GE(highest, 1.0f);
  EXPECT_LT(frames, 2000) << "the fader removes itself after fading in";
}

TEST_F(SceneFlowTest, CoverImageIsCentredInWholePixels) {
  // The values fit (width - 250) / 2 in integer division: 540 gives 145, 249 gives -1 / 2, which
  // is cut to 0 and not -1, and a narrower screen gives a negative offset.
  EXPECT_EQ(Fader::ImageX(540), 145);
  EXPECT_EQ(Fader::ImageX(249), 0);
  EXPECT_EQ(Fader::ImageX(200), -25);
}

struct PopupParts {
  StandardModule::ScreenLabel *title, *question, *questionB, *statement, *statistic, *body;
};

// Wires a label into each text slot of the popup and returns them for reading. Call it before the
// first frame, because the popup fills its texts then. The accent (1, 0.5, 0) appears in them as
// FF8000, as 0.5 of 255 rounds up to 128, hex 80.
PopupParts AddParts(DataTrackingPopup& popup) {
  auto label = [](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<StandardModule::ScreenLabel>();
  };
  PopupParts p{label("title"), label("q"), label("qb"), label("st"), label("stat"), label("body")};
  popup.titleText = p.title;
  popup.questionStyleText = p.question;
  popup.questionStyleTextB = p.questionB;
  popup.statementStyleText = p.statement;
  popup.statisticStyleText = p.statistic;
  popup.bodyText = p.body;
  popup.textAccentColor = engine::Color(1, 0.5f, 0);
  popup.GameRelevantImageSet = "TrackingImage";
  return p;
}

TEST_F(SceneFlowTest, TrackingPopupQuestionStyleShowsTheQuestionAndTheAllowLine) {
  auto* popup = engine::GameObject::Create("popup")->AddComponent<DataTrackingPopup>();
  PopupParts p = AddParts(*popup);
  popup->questionStyle = true;
  Frames(1);
  EXPECT_EQ(p.title->text, "<color=#FF8000>Your Data</color=#FF8000>");
  EXPECT_EQ(p.question->text, "Do you want ads tailored to your specific needs and interests?");
  EXPECT_EQ(p.questionB->text,
            "If the answer is YES, select <color=#FF8000>Allow Tracking</color=#FF8000> when prompted and your ad "
            "experience will be personalized to you.");
  EXPECT_TRUE(p.question->gameObject()->activeSelf());
  EXPECT_FALSE(p.statement->gameObject()->activeSelf());
}

TEST_F(SceneFlowTest, TrackingPopupStatisticStyleWinsOverTheStatement) {
  auto* popup = engine::GameObject::Create("popup")->AddComponent<DataTrackingPopup>();
  PopupParts p = AddParts(*popup);
  // Both styles are switched on at once, so the test settles which one is shown.
  popup->statementStyle = popup->statisticStyle = true;
  // An empty image set is reported in the log and does not stop the texts from being filled.
  popup->GameRelevantImageSet.clear();
  Frames(1);
  EXPECT_EQ(p.title->text, "<color=#FF8000>Your Data</color=#FF8000>");
  EXPECT_EQ(p.body->text, "Over <color=#FF8000>86%</color=#FF8000> of all app users have opted in for tracking.");
  EXPECT_TRUE(p.statistic->gameObject()->activeSelf());
  EXPECT_FALSE(p.statement->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("Tracking IMAGE MISSING"));
}

TEST_F(SceneFlowTest, PlatformSwitchHidesTheObjectWhereItsFlagIsOff) {
  auto* hidden = engine::GameObject::Create("a")->AddComponent<ShowOnlyTargetPlatform>();
  // The two results together hold where the run counts as Android: the flag for that platform
  // hides its object, while the iOS flag has no effect.
  hidden->showAndroid = false;
  auto* shown = engine::GameObject::Create("b")->AddComponent<ShowOnlyTargetPlatform>();
  shown->showIOS = false;
  Frames(1);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_TRUE(shown->gameObject()->activeSelf());
}

}  // namespace
