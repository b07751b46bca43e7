#pragma once
#include "engine/Component.h"

// Placed in a test scene; it has no behaviour of its own.
class TestCompression : public engine::Behaviour {};
