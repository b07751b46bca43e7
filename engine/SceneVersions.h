#pragma once
// Counters that move whenever what the scene look-ups walk changes, so that
// a look-up's answer can be kept until the next change. Main thread only.
#include <cstdint>

namespace engine::detail {

// An object or component was added, removed or moved to another scene, or a
// scene was loaded or unloaded.
inline uint64_t structureVersion = 1;
// An object's own active flag or name, a transform's parent or the order of
// its children changed: what activity and paths by name depend on.
inline uint64_t hierarchyVersion = 1;

inline void StructureChanged() { ++structureVersion; }
inline void HierarchyChanged() { ++hierarchyVersion; }

}  // namespace engine::detail
