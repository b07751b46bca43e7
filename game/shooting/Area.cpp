/*
 * Maps each Area to its enumerator's name, returned as a string literal that the caller must not
 * free.
 */
#include "game/shooting/Area.h"

const char* AreaName(Area a) {
  switch (a) {
    case Area::Top: return "Top";
    case Area::Left: return "Left";
    case Area::Right: return "Right";
    case Area::Normal: return "Normal";
    case Area::CornerLeft: return "CornerLeft";
    case Area::CornerRight: return "CornerRight";
    case Area::None: return "None";
  }
  // Reached only by a value outside the enum, such as a cast 7.
  return "None";
}
