#pragma once

namespace engine {

// The engine's bridge to the phone's Java side. Off a phone nothing answers
// through it; its switches are kept so the system can set them as on a phone.
namespace AndroidBridge {
// Logs each call through the bridge when on; off by default.
bool debugLogging();
void setDebugLogging(bool on);
}  // namespace AndroidBridge

}  // namespace engine
