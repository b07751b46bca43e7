#pragma once

// Heights of a computer shot from one distance: a low middle height (the
// ball rises little over the wall) pairs with a high end height, a high
// middle height with a low end (the ball dips under the bar).
struct DataShootAI {
  float _distance = 0;
  float _yMid_Min = 0;
  float _yEnd_Min_When_Mid_Min = 0;
  float _yEnd_Max_When_Mid_Min = 0;
  float _yMid_Max = 0;
  float _yEnd_Min_When_Mid_Max = 0;
  float _yEnd_Max_When_Mid_Max = 0;
};
