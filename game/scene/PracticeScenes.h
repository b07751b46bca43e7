#pragma once

// Scenes over the game scene's world that the single-player game never
// loads, for trying the computer shooter, the keeper and the versus pieces:
// "Practice" (a practice match against the computer, the versus displays and
// the debug panels), "DemoShoot" (the computer shoots at the computer's
// keeper) and "DemoKeeper" (the computer shoots, the player keeps goal).
void RegisterPracticeScenes();
