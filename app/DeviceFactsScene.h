#pragma once

namespace app {

// "DeviceFacts": a scene the game never loads (`--scene DeviceFacts`) that
// shows what the device services answer: the exclusion test, the tablet and
// model tests, the font facts, the orientation follower, the safe area, the
// measured frame rate, and one round trip through the native callback bridge.
void RegisterDeviceFactsScene();

}  // namespace app
