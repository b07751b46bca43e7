#pragma once

namespace engine {

// The thread that created the engine is the main thread; engine objects may
// only be touched there.
bool IsMainThread();
void MarkMainThread();

}  // namespace engine
