#pragma once

namespace engine {

enum class AvatarIKGoal { LeftHand, RightHand };

}  // namespace engine
