#pragma once

// Builds the game scene's screens and the match objects around them into the
// scene being built: the UI controller with every canvas it opens (HUD, GOAL /
// MISS banner, goal screen, continue, game over, menu, top bar, toast strip),
// the lives, day's-best and leaderboard controllers, the replay recorder, the
// ball sounds and, last, the match controller, whose creation starts the
// first run. Call it after the shooting world is built.
void BuildGameUi();
