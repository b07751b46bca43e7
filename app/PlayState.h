#pragma once

namespace app {

// The game scene waits for a kick: the ball placed, no screen over the pitch.
bool ReadyToKick();

}  // namespace app
