#pragma once
#include <cstdint>

// Where the ball crossed the goal.
enum class Area : int32_t { Top = 0, Left = 1, Right = 2, Normal = 3, CornerLeft = 4, CornerRight = 5, None = 6 };

const char* AreaName(Area a);
