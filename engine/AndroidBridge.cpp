/*
 * Keeps the bridge's logging switch in one function-local static, shared by getter and setter.
 */
#include "engine/AndroidBridge.h"

namespace engine::AndroidBridge {
namespace {

bool& DebugLogging() {
  static bool on = false;
  return on;
}

}  // namespace

bool debugLogging() { return DebugLogging(); }
void setDebugLogging(bool on) { DebugLogging() = on; }

}  // namespace engine::AndroidBridge
