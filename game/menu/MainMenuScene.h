#pragma once

// Builds the menu scene ("MainMenu") in code, laid out for a 540 x 960
// portrait screen.
void BuildMainMenuScene();
