#pragma once
#include "engine/GameObject.h"

// A component of the play screen that holds nothing and does nothing.
class GameUI final : public engine::Behaviour {};
