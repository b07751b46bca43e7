#pragma once

// What every scene that plays turns does after a shot: the ball to a new
// random place (or the same one), slow motion off at normal speed, the
// keeper, its side dive, the goal decision and the cameras reset. The wall
// is the caller's.
void ResetShootingComponents(bool shouldRandomNewPos);
