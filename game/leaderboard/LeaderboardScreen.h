#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The leaderboard screen over the whole of `parent`: a scrolling list of the
// teams with medal marks, ranks, flags and goals, the notice for a board
// without goals, and a close button that removes the screen. It fills itself
// as it comes up.
engine::GameObject* BuildLeaderboardScreen(engine::Transform* parent);
