#pragma once

namespace engine {

// Ties the UI to the running engine's frame: pointer events right after
// input is sampled, the immediate-mode pass after the late updates. Called
// by the UI's components as they are made; hooks the current engine once.
namespace UiFrame {
void Install();
}

}  // namespace engine
