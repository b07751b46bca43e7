/*
 * Builds a scene that puts the consent dialog on a dimming cover over the common test canvas. The
 * dialog component sits on the cover itself, and the panel, its texts and the button hang below
 * it. The partner text is worked out once, while the scene is being built, and the button passes
 * its click on to the dialog.
 */
#include "carried_over/consent/ConsentDialog.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {

using namespace MenuWidgets;

void BuildConsentDialogScene() {
  engine::Transform* canvas = TestSceneCanvas("Consent dialog", engine::Color::FromBytes(30, 40, 56));
  auto* shade = Cover("ConsentDialog", canvas, Colors::kShade);
  auto* dialog = shade->gameObject()->AddComponent<Assets::Scripts::ConsentDialog>();
  auto* panel = Box("Panel", shade, {0.5f, 0.5f}, {0, 0}, {470, 560}, engine::Color::FromBytes(248, 248, 244));
  Label("Title", panel, "Your data", 34, {0.5f, 1}, {0, -50}, {420, 50}, Colors::kDarkText)
      ->setFontStyle(engine::FontStyle::Bold);
  Label("Intro", panel, "We and our partners use data to show ads and to improve the game.", 20, {0.5f, 1},
        {0, -112}, {420, 60}, Colors::kDarkText);
  // The partners a data-sharing service would report, one of them already listed.
  jsonmap::Json reported = jsonmap::Json::parse(R"([{"name":"Google Admob Mediation"},{"name":"Northwind Metrics"}])");
  // The label gets finished text: the parser reads the local JSON here, and nothing refreshes the
  // label later.
  engine::Text* partners = Label("Partners", panel, Assets::Scripts::ConsentDialog::parseKochavaPartners(&reported), 18,
                                 {0.5f, 0.5f}, {0, -20}, {420, 230}, engine::Color::FromBytes(70, 74, 80));
  partners->setAlignment(engine::TextAnchor::UpperLeft);
  // The click handler outlives this function, so it holds a Ref and tests it before calling
  // Continue.
  engine::Ref<Assets::Scripts::ConsentDialog> d(dialog);
  MakeButton("Continue", panel, "CONTINUE", {0.5f, 0}, {0, 60}, {260, 68}, Colors::kButton,
             [d] { if (d) d->Continue(); }, dialog);
}

}  // namespace carried_over::scenes
