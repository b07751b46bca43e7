#pragma once
#include "engine/Component.h"

namespace engine {

// Marks its object's mesh as cloth that the renderer lets wave; scripts
// only switch it on and off through `enabled`.
class Cloth : public Component {};

}  // namespace engine
