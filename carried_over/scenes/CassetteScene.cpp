/*
 * Builds the test scene that replays a short made-up match. The canvas carries a CassetteReplay,
 * which is given its texts first and the recording afterwards, because loading shows the state at
 * once. The sample is turned into recording text and read back by the player, so the scene
 * exercises both directions, while the metadata is handed over beside it. The button loads the
 * same sample again from wave 1.
 */
#include "carried_over/cassettes/Cassette.h"
#include "carried_over/cassettes/CassetteController.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "carried_over/scenes/CassetteReplay.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {
namespace {

using namespace MenuWidgets;
using namespace StandardModules::VxFirebase::Cassettes;

// A short recorded match: three waves, a boss roll, targets and hit points.
Cassette SampleRecording() {
  Cassette c;
  // Each record is a wave, the seconds since that wave began and an action. They stand in order of
  // wave and time, as the replay stops at the first record not yet due. Two pairs share a time, at
  // 1.5 s in wave 1 and 0.5 s in wave 2, and all times lie within the replay's six-second waves.
  c.records = {{1, 0.5f, "spawn:archer"},       {1, 1.5f, "merge:archer"},   {1, 1.5f, "high-priority:shield"},
               {1, 3, "spawn:mage"},            {2, 0.5f, "low-priority:taunt"}, {2, 0.5f, "upgrade:mage"},
               {2, 2, "spawn:knight"},          {3, 1, "high-priority:boss-target"}, {3, 2.5f, "merge:knight"}};
  const std::string bosses[] = {"Ogre", "Wolf", "Lich", "Ogre", "Drake", "Wolf", "Titan"};
  c.CassetteMetadata.SetBossNames(bosses);
  c.bossTargetsV2 = {"n2", "n5"};
  c.prebossHPs = {1800, 2400};
  c.CassetteMetadata.path = "cassettes/sample";
  c.CassetteMetadata.arena = 3;
  c.CassetteMetadata.game_type = "PvP";
  c.CassetteMetadata.player_wins = 12;
  c.CassetteMetadata.player_loses = 4;
  return c;
}

// A text whose box begins `top` pixels below the top edge (negative, as offsets go).
engine::Text* Line(const std::string& name, engine::Transform* parent, float top, float height, float size,
                   engine::Color color = Colors::kText) {
  // The position given is the middle of the box, hence the half height: a top of -140 with a
  // height of 40 gives -160, and the box spans -140 to -180.
  engine::Text* text = Label(name, parent, "", size, {0.5f, 1}, {0, top - height / 2}, {480, height}, color);
  text->setAlignment(engine::TextAnchor::UpperLeft);
  return text;
}

}  // namespace

void BuildCassetteScene() {
  engine::Transform* canvas = TestSceneCanvas("Cassettes", engine::Color::FromBytes(24, 30, 44));
  // The replay finds this controller by searching the scene, and its configuration line stays
  // unset until there is one.
  engine::GameObject::Create("CassetteController")->AddComponent<CassetteController>();
  auto* replay = canvas->gameObject()->AddComponent<CassetteReplay>();
  Label("Heading", canvas, "Recorded opponent replay", 28, {0.5f, 1}, {0, -100}, {480, 40});
  replay->clockText = Line("Clock", canvas, -140, 40, 30, Colors::kPlay);
  replay->leftText = Line("Left", canvas, -186, 30, 20);
  Line("PlayedCaption", canvas, -230, 30, 20, engine::Color::FromBytes(150, 170, 200))->setText("Played, latest last:");
  // The height of 280 leaves 35 for each of the eight actions shown at most.
  replay->playedText = Line("Played", canvas, -264, 280, 22);
  replay->descriptionText = Line("Description", canvas, -570, 80, 18, engine::Color::FromBytes(170, 180, 200));
  replay->configText = Line("Config", canvas, -660, 60, 18, engine::Color::FromBytes(170, 180, 200));
  Cassette sample = SampleRecording();
  replay->Load(sample.GenerateRecordingContent(), sample.CassetteMetadata);
  // The button's action outlives this function, so it holds its own copy of the sample and reaches
  // the replay through a Ref that it tests before use.
  engine::Ref<CassetteReplay> r(replay);
  MakeButton("Replay", canvas, "REPLAY AGAIN", {0.5f, 0}, {0, 70}, {260, 64}, Colors::kButton, [r, sample] {
    if (r) r->Load(sample.GenerateRecordingContent(), sample.CassetteMetadata);
  }, replay);
}

}  // namespace carried_over::scenes
