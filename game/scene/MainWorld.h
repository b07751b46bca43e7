#pragma once
#include "engine/GameObject.h"
#include "engine/render/Camera.h"

// The game scene's world: pitch, goal, ball, keeper, wall, cameras, crowd,
// sounds and the shooting components, wired as the match expects.
struct MainWorld {
  engine::Ref<engine::GameObject> ball;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::GameObject> keeper;
  engine::Ref<engine::GameObject> flag;  // the pitch flag, whose cloth waves
};

// Layers of the world's colliders.
namespace MainLayers {
inline constexpr int Ball = 8;
inline constexpr int Aim = 9;  // the full-screen plane the finger's ray hits; the ball passes through it
}

MainWorld BuildMainWorld();

// Registers "Main": the world, then the game's screens.
void RegisterMainScene();
