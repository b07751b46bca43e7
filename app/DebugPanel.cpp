/*
 * Lays out a box with five captioned lines on a canvas of its own and hands box and lines to a
 * ProfilerBatBlock through its fields.
 */
#include "app/DebugPanel.h"

#include "data/diagnostics/ProfilerBatBlock.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace app {

using engine::uibuild::Anchored;

void BuildDebugPanel() {
  engine::Canvas* canvas = engine::Canvas::Create("DebugPanel", 200);  // above the loading screen
  engine::DontDestroyOnLoad(canvas->gameObject());
  // Small, in the bottom-left corner, where the screens leave room.
  engine::RectTransform* box = Anchored("Battery", canvas->transform(), {0, 0}, {0, 0}, {6, 6}, {178, 80});
  engine::uibuild::Fill(box, {0, 0, 0, 0.6f});
  const char* captions[] = {"Battery Level: -", "Battery Usage(15m): -", "Battery Usage(30m): -",
                            "Battery Usage(60m): -", "Battery Usage(90m): -"};
  engine::Text* lines[5];
  for (int i = 0; i < 5; ++i) {
    // Lines hang from the box's top-left corner, 15 units apart below a margin of 3: the last one
    // starts at -63 and ends at -78, just inside the height of 80.
    auto* rect = Anchored("Line" + std::to_string(i), box, {0, 1}, {0, 1}, {6, -3.0f - 15.0f * i}, {170, 15});
    lines[i] = engine::uibuild::Label<engine::Text>(rect, captions[i], 12, engine::Color::white(),
                                                    engine::TextAnchor::MiddleLeft);
  }
  auto* block = box->gameObject()->AddComponent<StandardModule::ProfilerBatBlock>();
  block->batContainer = box->gameObject();
  // The indices follow the order of the captions array, so a caption that moves there must move
  // here too.
  block->batLevel = lines[0];
  block->usage15 = lines[1];
  block->usage30 = lines[2];
  block->usage60 = lines[3];
  block->usage90 = lines[4];
}

}  // namespace app
