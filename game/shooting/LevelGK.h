#pragma once

// One keeper level: reaction, sideways step speed and reach of the dive.
struct LevelGK {
  float _responsive = 0;
  float _moveSpeed = 0;
  float _flyDistance = 0;

  LevelGK() = default;
  LevelGK(float responsive, float flyDistance, float moveSpeed)
      : _responsive(responsive), _moveSpeed(moveSpeed), _flyDistance(flyDistance) {}
};
