/*
 * Feeds its own sample queue from the frame update and writes the level and the four drains into
 * text widgets. Awake decides whether the block works at all and sets the start time, and Update
 * then samples once more than 10 seconds have passed since the last sample.
 */
#include "data/diagnostics/ProfilerBatBlock.h"

#include <cmath>

#include "core/utils/NumberText.h"
#include "engine/Application.h"
#include "engine/Time.h"

namespace StandardModule {
namespace {

// A widget that is not set is skipped, so a panel may have just some of the texts.
void Show(const engine::Ref<engine::Text>& widget, const std::string& text) {
  if (engine::Text* t = widget.get()) t->setText(text);
}

// Rounds up to a whole percent: a drain of 0.021 shows as 3, and a gain of 0.025, a drain of
// -0.025, as -2.
std::string Percent(float drain) { return std::to_string(static_cast<int>(std::ceil(drain * 100))); }

}  // namespace

void ProfilerBatBlock::Awake() {
  if (engine::SystemInfo::batteryStatus() == engine::BatteryStatus::Unknown) {
    if (engine::GameObject* container = batContainer.get()) container->SetActive(false);
    setEnabled(false);
    return;
  }
  // Counts from here, so the texts are first written more than 10 seconds after Awake.
  lastUpdate = engine::Time::realtimeSinceStartup();
}

void ProfilerBatBlock::Update() {
  float now = engine::Time::realtimeSinceStartup();
  if (now - lastUpdate <= 10) return;
  float level = engine::SystemInfo::batteryLevel();
  BatteryDrains d = updateQueue_.Add(now, level);
  Show(batLevel, "Battery Level: " + standardmodules::Utils::ShortestText(level * 100) + "%");
  Show(usage15, "Battery Usage(15m): " + Percent(d.u15) + "%");
  Show(usage30, "Battery Usage(30m): " + Percent(d.u30) + "%");
  Show(usage60, "Battery Usage(60m): " + Percent(d.u60) + "%");
  Show(usage90, "Battery Usage(90m): " + Percent(d.u90) + "%");
  lastUpdate = now;
}

}  // namespace StandardModule
