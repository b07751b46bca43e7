#pragma once

namespace app {

// Debug builds' panel in the bottom-left corner, kept across scenes: the
// battery level and its drain. On a machine without a battery it stays hidden.
// Called from a scene builder, so the block wakes with its widgets set.
void BuildDebugPanel();

}  // namespace app
