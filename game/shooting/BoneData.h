/*
 * Copies the poses of an arm's three bones and writes them back later, passing over bones the
 * target arm lacks.
 */
#pragma once
#include "game/shooting/ArmSystem.h"
#include "game/shooting/PositionRotationData.h"

// One frame of an arm: the pose of its three bones.
struct BoneData {
  PositionRotationData bone1, bone2, bone3;

  BoneData() = default;
  explicit BoneData(const ArmSystem& arm)
      : bone1(Of(arm.bone1)), bone2(Of(arm.bone2)), bone3(Of(arm.bone3)) {}
  void ApplyTo(const ArmSystem& arm) const {
    if (arm.bone1) bone1.ApplyTo(*arm.bone1);
    if (arm.bone2) bone2.ApplyTo(*arm.bone2);
    if (arm.bone3) bone3.ApplyTo(*arm.bone3);
  }

 private:
  static PositionRotationData Of(const engine::Ref<engine::Transform>& t) {
    // A missing bone is stored as a default pose, so the three members always hold something.
    return t ? PositionRotationData(*t) : PositionRotationData();
  }
};
